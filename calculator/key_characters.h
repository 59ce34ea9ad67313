// The characters a key press hands to the calculator's key handler.
#pragma once

#include <string>

class QKeyEvent;

namespace morvane {

// Each character of the press's text; a Backspace press whose text is empty
// (some platforms give none) still gives code 8, once. Alt and Meta
// combinations give none.
std::u32string KeyCharacters(const QKeyEvent &event);

} // namespace morvane
