#include "look/construction_font.h"

#include <QGuiApplication>

namespace morvane {

// QGuiApplication's setter, not QApplication's: that one would also drop the
// fonts the desktop gives menus and tooltips, and notify every widget twice.
ConstructionFont::ConstructionFont(const QFont &font) : saved_(QGuiApplication::font())
{
    QGuiApplication::setFont(font);
}

ConstructionFont::~ConstructionFont()
{
    QGuiApplication::setFont(saved_);
}

} // namespace morvane
