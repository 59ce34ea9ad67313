// The year view as a screen reader meets it: static text named by the date
// under the focus, which is also its value.
#include "accessibility/accessible_controls.h"

#include "calendars/year_cal.h"
#include "calendars/year_cal_spoken.h"

#include <QAccessibleWidget>

namespace morvane {

namespace {

class YearViewAccessible : public QAccessibleWidget {
public:
    explicit YearViewAccessible(QWidget *view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name || kind == QAccessible::Value)
            return SpokenFocusDate(*static_cast<const TDRYearCal *>(widget()));
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

QAccessibleInterface *CreateYearViewAccessible(QWidget *view)
{
    return new YearViewAccessible(view);
}

} // namespace morvane
