// The three rules by which numbers become text and text becomes a number.
// Every number the user sees or the settings file stores goes through them.
// The separator is the locale's decimal separator; there is never a thousands separator.
#pragma once

#include <string>

namespace morvane {

// Fixed text of x with `decimals` (0 to 12) decimals: 2 -> "2,00"; 1e18 -> "1E18".
std::string FixedNumberText(double x, int decimals, char32_t separator);

// General text: at most 15 significant digits, no trailing zeros, scientific
// outside 1e-4 .. 1e15: 166.386 -> "166,386"; 1e-5 -> "1E-5".
std::string GeneralNumberText(double x, char32_t separator);

// Reads a number: blanks, sign, digits, separator, exponent, blanks.
// Throws ConvertError when the text is no number, OverflowError when it is
// beyond the range of a double.
double ReadNumberText(const std::string &text, char32_t separator);

// Whether ReadNumberText would succeed.
bool IsNumberText(const std::string &text, char32_t separator);

} // namespace morvane
