// The digital clock's text, apart from its drawing so that it can be tested
// with a pinned time and locale.
#pragma once

#include "core/locale_data.h"

#include <string>

namespace morvane {

// Two-digit hour (01-12 in twelve-hour form, where 0 reads 12), the locale's
// time separator, minutes, optionally seconds; in twelve-hour form a blank
// and the locale's before-noon or after-noon designator follow.
std::string ClockText(int hour, int minute, int second, bool showSeconds, bool twelveHour,
                      const LocaleData &locale);

// The same text without the designator: the part drawn in fixed-width cells.
std::string ClockCellText(int hour, int minute, int second, bool showSeconds, bool twelveHour,
                          const LocaleData &locale);

} // namespace morvane
