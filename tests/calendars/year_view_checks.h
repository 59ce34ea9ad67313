// Reading the year view's picture: where a day's number is, which colours it
// has and how often the view drew it.
#pragma once

#include "calendars/year_cal.h"
#include "core/dates.h"

#include <QImage>
#include <QRect>

#include <functional>

namespace morvane {

// Counts the drawings of whole year views while it lives.
struct RenderCount {
    RenderCount()
    {
        SetYearViewRenderSinkForTests([this](const TDRYearCal &) { ++renders; });
    }
    ~RenderCount() { SetYearViewRenderSinkForTests({}); }
    RenderCount(const RenderCount &) = delete;
    RenderCount &operator=(const RenderCount &) = delete;

    int renders = 0;
};

inline YearGeometry GeometryOf(const TDRYearCal &view)
{
    YearViewMetrics m;
    m.charWidth = view.CharWidth();
    m.charHeight = view.CharHeight();
    m.vertDayGap = view.VertDayGap();
    m.horzDayGap = view.HorzDayGap();
    m.vertMonthGap = view.VertMonthGap();
    m.horzMonthGap = view.HorzMonthGap();
    m.numColumns = view.NumColumns();
    return YearGeometry(m);
}

// The two-character box a day's number is drawn in.
inline QRect DayBox(const TDRYearCal &view, int month, int day)
{
    const YearGeometry g = GeometryOf(view);
    const ViewPoint origin = g.BlockOrigin(month);
    const int column = (day - 1 + DayOfWeek(view.Year(), month, 1) - 1) % 7;
    const ViewPoint at = g.DayNumberPosition(origin, DayOfWeek(view.Year(), month, 1), day);
    return QRect(g.ColumnAnchor(origin.x, column) - view.CharWidth(), at.y, 2 * view.CharWidth(),
                 view.CharHeight());
}

// Pixels of the area whose colour is near the given one (text is antialiased).
inline int CountNear(const QImage &image, const QRect &area, const QColor &color)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40
                && std::abs(c.blue() - color.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace morvane
