/*
 * Puts the year view's focus date into words for a screen reader, both when asked and when the
 * date moves. The interface Qt creates for the view builds the text afresh at each query, and the
 * announcement sends the same text, so the two agree.
 */
#include "calendars/year_cal_accessible.h"

#include "calendars/year_cal.h"
#include "controls/accessible_factory.h"

#include <QAccessibleWidget>

namespace morvane {

namespace {

QString FocusDateText(const TDRYearCal &view)
{
    const QDate date = view.FocusDate();
    if (!date.isValid())
        return QString::number(view.Year());
    // Qt numbers Monday 1 to Sunday 7, and % 7 turns Sunday into 0, the first entry of the day
    // names: Saturday 15 March 2025 reads entry 6 and month entry 2.
    const LocaleData &locale = view.Locale();
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromStdString(locale.longDayNames[date.dayOfWeek() % 7]))
        .arg(date.day())
        .arg(QString::fromStdString(locale.longMonthNames[date.month() - 1]))
        .arg(date.year());
}

class YearViewAccessible : public QAccessibleWidget {
public:
    explicit YearViewAccessible(QWidget *view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name || kind == QAccessible::Value)
            return FocusDateText(*static_cast<const TDRYearCal *>(widget()));
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *CreateYearViewAccessible(QWidget *view)
{
    return new YearViewAccessible(view);
}

} // namespace

void RegisterYearViewAccessible()
{
    static const bool registered = [] {
        RegisterAccessible("morvane::TDRYearCal", &CreateYearViewAccessible);
        return true;
    }();
    (void)registered;
}

void AnnounceYearViewFocusDate(TDRYearCal *view)
{
    // Checked here so that the text isn't built when nobody listens.
    if (ScreenReaderListens())
        AnnounceNameAndValue(view, FocusDateText(*view));
}

} // namespace morvane
