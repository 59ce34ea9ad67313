#include "artwork/program_icon.h"

#include "artwork/drawn_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

#include <vector>

namespace morvane {

namespace {

// The picture is drawn on the 64 x 64 grid of morvane.svg.
constexpr int kGrid = 64;

struct Shape {
    QRgb colour;
    QPainterPath path;
};

// The parts of the picture, one path a colour (one fill each), made once.
const std::vector<Shape> &Shapes()
{
    static const std::vector<Shape> shapes = [] {
        const auto rounded = [](std::initializer_list<QRectF> rects, qreal radius) {
            QPainterPath path;
            for (const QRectF &rect : rects)
                path.addRoundedRect(rect, radius, radius);
            return path;
        };
        return std::vector<Shape>{
            {0x263238, rounded({{9, 3, 46, 58}}, 7)},
            {0x455a64, rounded({{11, 5, 42, 54}}, 5)},
            {0xc5e1a5, rounded({{15, 9, 34, 13}}, 2)},
            {0x33691e, rounded({{31, 13, 14, 5}}, 1)},
            {0xeceff1, rounded({{15, 27, 9, 8}, {27.5, 27, 9, 8}, {15, 38, 9, 8}, {27.5, 38, 9, 8}, {15, 49, 9, 6},
                                {27.5, 49, 9, 6}},
                               1.5)},
            {0xff8f00, rounded({{40, 27, 9, 8}, {40, 38, 9, 17}}, 1.5)},
        };
    }();
    return shapes;
}

void DrawCalculator(QPainter &p, const QColor &)
{
    for (const Shape &shape : Shapes())
        p.fillPath(shape.path, QColor(shape.colour));
}

// Whether the package's icon is in the desktop's hicolor theme, asked of the
// files alone: loading Qt's icon theme to find out would cost far more than
// the look-up.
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
    // The sizes a window offers its window manager, which scales the one
    // nearest to what it shows; each is drawn for every start's first window.
    return ScalableDrawnIcon(kGrid, {16, 32, 48}, DrawCalculator);
}

QIcon TrayIcon()
{
    return ScalableDrawnIcon(kGrid, {16, 22, 24, 32, 48, 64, 128}, DrawCalculator,
                             InstalledInIconTheme() ? QString::fromLatin1(kProgramIconName) : QString());
}

} // namespace morvane
