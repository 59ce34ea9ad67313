#include "look/pixel_font.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace morvane {

namespace {

// The first installed of the family asked for and its replacements, looked
// up once a family. A font naming only that family keeps Qt from trying the
// missing ones and building a fallback list for each name.
QStringList InstalledFamilies(const QString &family)
{
    static QHash<QString, QStringList> resolved;
    auto found = resolved.constFind(family);
    if (found != resolved.cend())
        return *found;
    const QStringList candidates{family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    const QStringList installed = QFontDatabase::families();
    QStringList families = candidates; // none installed: let Qt choose as before
    for (const QString &candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            families = QStringList{candidate};
            break;
        }
    }
    return *resolved.insert(family, families);
}

} // namespace

QFont PixelFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies(InstalledFamilies(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace morvane
