/*
 * Takes month and weekday captions from the locale's name lists, upper-casing the month's.
 */
#include "core/date_panel_text.h"

namespace morvane {

std::string UpperCaseAsciiLetters(std::string text)
{
    for (char &c : text) {
        // Bytes of accented UTF-8 letters lie outside this range and pass through whole.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string MonthButtonCaption(const LocaleData &locale, int month)
{
    // Month 0 or 13 makes at() throw std::out_of_range.
    return UpperCaseAsciiLetters(locale.longMonthNames.at(static_cast<std::size_t>(month - 1)));
}

std::string WeekdayCaption(const LocaleData &locale, int dayOfWeek)
{
    // The locale's day lists start on Sunday.
    return locale.longDayNames.at(static_cast<std::size_t>(dayOfWeek % 7));
}

} // namespace morvane
