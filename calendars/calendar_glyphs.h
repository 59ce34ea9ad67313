// The calendar windows' own pictures: the triangle glyphs of the move buttons
// and the window icons.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace morvane {

enum class GlyphDirection { Left, Right };

// 25 x 25: one or two black triangles with a green outline and a blue outer
// edge; the pixmap at a device pixel ratio, the icon at its screen's.
QPixmap TriangleGlyph(GlyphDirection direction, int triangles, qreal ratio = 1.0);
QIcon TriangleIcon(GlyphDirection direction, int triangles);

QIcon MonthlyCalendarIcon();
QIcon AnnualCalendarIcon();

} // namespace morvane
