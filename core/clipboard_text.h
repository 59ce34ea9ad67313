// What a paste offers the calculator from the clipboard's text.
#pragma once

#include <optional>
#include <string>

namespace morvane {

// The text without one trailing line break ("\n" or "\r\n"), which ends a
// copied spreadsheet cell or a line of a terminal; nothing when any other line
// break is left, since text of several lines is no number.
std::optional<std::string> SingleLineText(std::string text);

} // namespace morvane
