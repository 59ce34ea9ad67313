#include "artwork/program_icon.h"

#include "artwork/drawn_icon.h"

#include <QPainter>
#include <QStandardPaths>

namespace morvane {

namespace {

// The picture is drawn on the 64 x 64 grid of morvane.svg.
constexpr int kGrid = 64;

void DrawCalculator(QPainter &p, const QColor &)
{
    p.setPen(Qt::NoPen);
    const auto rect = [&p](qreal x, qreal y, qreal w, qreal h, qreal radius, QRgb colour) {
        p.setBrush(QColor(colour));
        p.drawRoundedRect(QRectF(x, y, w, h), radius, radius);
    };
    rect(9, 3, 46, 58, 7, 0x263238);
    rect(11, 5, 42, 54, 5, 0x455a64);
    rect(15, 9, 34, 13, 2, 0xc5e1a5);
    rect(31, 13, 14, 5, 1, 0x33691e);
    for (qreal y : {27, 38})
        for (qreal x : {15.0, 27.5})
            rect(x, y, 9, 8, 1.5, 0xeceff1);
    rect(15, 49, 9, 6, 1.5, 0xeceff1);
    rect(27.5, 49, 9, 6, 1.5, 0xeceff1);
    rect(40, 27, 9, 8, 1.5, 0xff8f00);
    rect(40, 38, 9, 17, 1.5, 0xff8f00);
}

// Whether the package's icon is in the desktop's hicolor theme, asked of the
// files alone: loading Qt's icon theme to find out costs some 800 kB.
bool InstalledInIconTheme()
{
    const QString name = QString::fromLatin1(kProgramIconName);
    for (const QString &file : {QStringLiteral("icons/hicolor/scalable/apps/%1.svg"),
                                QStringLiteral("icons/hicolor/48x48/apps/%1.png")})
        if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, file.arg(name)).isEmpty())
            return true;
    return false;
}

} // namespace

QIcon ProgramIcon()
{
    // The sizes a window offers its window manager.
    return ScalableDrawnIcon(kGrid, {16, 22, 24, 32, 48}, DrawCalculator);
}

QIcon TrayIcon()
{
    return ScalableDrawnIcon(kGrid, {16, 22, 24, 32, 48, 64, 128}, DrawCalculator,
                             InstalledInIconTheme() ? QString::fromLatin1(kProgramIconName) : QString());
}

} // namespace morvane
