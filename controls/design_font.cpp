/*
 * Builds an antialiased font whose families are tried in order, sized in pixels so that the
 * screen's DPI doesn't change it.
 */
#include "controls/design_font.h"

#include <QStringList>

namespace morvane {

QFont DesignFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace morvane
