/*
 * Turns the view's focus date into a spoken phrase with the locale's own day and month names,
 * falling back to the bare year.
 */
#include "calendars/year_cal_spoken.h"

#include "calendars/year_cal.h"

namespace morvane {

QString SpokenFocusDate(const TDRYearCal &view)
{
    const QDate date = view.FocusDate();
    if (!date.isValid())
        return QString::number(view.Year());
    const LocaleData &locale = view.Locale();
    // Sunday, 7 in Qt, becomes index 0.
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromStdString(locale.longDayNames[date.dayOfWeek() % 7]))
        .arg(date.day())
        .arg(QString::fromStdString(locale.longMonthNames[date.month() - 1]))
        .arg(date.year());
}

} // namespace morvane
