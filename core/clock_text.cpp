/*
 * Builds the clock's digits from a time and the locale's separator, then appends the half-day
 * designator in twelve-hour form.
 */
#include "core/clock_text.h"

namespace morvane {

namespace {
std::string TwoDigits(int value)
{
    // The tens are reduced modulo 10 too, so each part stays one character: 7 gives "07".
    return {char('0' + value / 10 % 10), char('0' + value % 10)};
}
} // namespace

std::string ClockCellText(int hour, int minute, int second, bool showSeconds, bool twelveHour,
                          const LocaleData &locale)
{
    int shownHour = hour;
    if (twelveHour) {
        // 13 becomes 1, while 0 and 12 both become 0 and read 12.
        shownHour = hour % 12;
        if (shownHour == 0)
            shownHour = 12;
    }
    std::string text = TwoDigits(shownHour) + locale.timeSeparator + TwoDigits(minute);
    if (showSeconds)
        text += locale.timeSeparator + TwoDigits(second);
    return text;
}

std::string ClockText(int hour, int minute, int second, bool showSeconds, bool twelveHour,
                      const LocaleData &locale)
{
    std::string text = ClockCellText(hour, minute, second, showSeconds, twelveHour, locale);
    // Tests the unreduced hour, since 0 and 12 show the same digits.
    if (twelveHour)
        text += " " + (hour < 12 ? locale.amDesignator : locale.pmDesignator);
    return text;
}

} // namespace morvane
