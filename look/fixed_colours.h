// The fixed colours the windows are drawn in. They were chosen for a light
// window background; whatever paints one passes it through ReadableOn
// (readable_colour.h) with the background it lands on.
#pragma once

#include <QColor>

namespace morvane::colours {

inline const QColor kNavy(0x00, 0x00, 0x80);      // the clock, the links
inline const QColor kBlue(0x00, 0x00, 0xFF);      // "C", the euro sign, the product name, a hovered link
inline const QColor kMaroon(0x80, 0x00, 0x00);    // the options dialog's heading
inline const QColor kRed(0xFF, 0x00, 0x00);       // Sundays, the links' shadow
inline const QColor kPurple(0x80, 0x00, 0x80);    // the year view's month names
inline const QColor kLime(0x00, 0xFF, 0x00);      // the year view's day initials, the month's outline
inline const QColor kYellow(0xFF, 0xFF, 0x00);    // the year panel, today in the year view, the day's outline
inline const QColor kCyan(0x00, 0xFF, 0xFF);      // the monthly calendar's year
inline const QColor kMagenta(0xFF, 0x00, 0xFF);   // the outline of that year
inline const QColor kBlack(0x00, 0x00, 0x00);     // the year view's numbers and lines
inline const QColor kShadowGrey(0xA0, 0xA0, 0xA4); // the decorative labels' shadow (Qt::gray)
inline const QColor kFrameGrey(0x80, 0x80, 0x80); // the frame around the calculator's display

} // namespace morvane::colours
