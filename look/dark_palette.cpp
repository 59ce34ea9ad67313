/*
 * Builds one dark grey palette in two passes: roles set for every colour group first, then grey
 * text for the disabled group alone.
 */
#include "look/dark_palette.h"

namespace morvane {

QPalette DarkPalette()
{
    // Window, Button and AlternateBase share this shade, so panels and buttons differ only by
    // their bevels.
    const QColor window(0x35, 0x35, 0x35);
    // Built from the button colour, which also derives the bevel shades.
    QPalette palette(window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(0x2A, 0x82, 0xDA));
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    // Must follow the calls above: setColor without a group writes all groups, so a later white
    // would overwrite this disabled grey.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

} // namespace morvane
