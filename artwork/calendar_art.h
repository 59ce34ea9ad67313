// The calendar windows' own pictures: the triangle glyphs of the move buttons
// and the window icons.
#pragma once

#include <QIcon>

namespace morvane {

enum class GlyphDirection { Left, Right };

// 25 x 25: one or two black triangles with a green outline and a blue outer
// edge (lightened on a dark button face), drawn at the device pixel ratio of
// the screen it is shown on.
QIcon TriangleIcon(GlyphDirection direction, int triangles);

// The windows' icons: a calendar page with "31" and with "12".
QIcon MonthlyCalendarIcon();
QIcon AnnualCalendarIcon();

} // namespace morvane
