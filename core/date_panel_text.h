// Texts of the calculator's date panel, from the locale's names.
#pragma once

#include "core/locale_data.h"

#include <string>

namespace morvane {

// Upper-cases the letters a to z only; accented and other letters stay as
// the locale spells them ("décembre" -> "DéCEMBRE").
std::string UpperCaseAsciiLetters(std::string text);

// The month button's caption for month 1 to 12.
std::string MonthButtonCaption(const LocaleData &locale, int month);

// The long weekday name; dayOfWeek counts Monday 1 to Sunday 7.
std::string WeekdayCaption(const LocaleData &locale, int dayOfWeek);

} // namespace morvane
