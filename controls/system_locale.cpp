/*
 * Copies the month and day names, decimal point, time separator and AM/PM texts of the system's
 * QLocale into a LocaleData, with names as UTF-8 and the decimal point as one code point.
 */
#include "controls/system_locale.h"

#include <QLocale>

namespace morvane {

LocaleData SystemLocaleData()
{
    const QLocale locale = QLocale::system();
    LocaleData data;
    const QString point = locale.decimalPoint();
    if (!point.isEmpty())
        data.decimalSeparator = point.toUcs4().value(0, U'.');
    for (int m = 1; m <= 12; ++m)
        data.longMonthNames[m - 1] = locale.standaloneMonthName(m, QLocale::LongFormat).toStdString();
    for (int d = 0; d < 7; ++d) {
        // Index 0 of the name arrays is Sunday, so d = 0 asks Qt for day 7.
        const int qtDay = d == 0 ? 7 : d; // Qt counts Monday 1 to Sunday 7
        data.longDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat).toStdString();
        data.shortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
    }
    // The time separator is the first non-digit of the locale's short time format.
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    // Stays when the format holds no separator; "H.mm" gives "." instead.
    data.timeSeparator = ":";
    for (QChar c : format) {
        if (!QStringLiteral("hHmsaApAPt ").contains(c) && c != QLatin1Char('\'')) {
            data.timeSeparator = QString(c).toStdString();
            break;
        }
    }
    data.amDesignator = locale.amText().toStdString();
    data.pmDesignator = locale.pmText().toStdString();
    return data;
}

} // namespace morvane
