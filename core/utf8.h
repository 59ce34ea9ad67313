// The little UTF-8 the program needs: number texts are ASCII but for the
// locale's decimal separator, which may be any one character.
#pragma once

#include <string>

namespace morvane {

std::string Utf8(char32_t c);

// Number of characters (code points) in a UTF-8 text.
std::size_t Utf8Length(const std::string &text);

// Splits a UTF-8 text into its characters; an invalid byte stands for itself.
std::u32string Utf8Decode(const std::string &text);

} // namespace morvane
