// The pictures that sit on a button face stand out from it on a light and on
// a dark palette: the outer edge of each picture, where it meets the face,
// contrasts with the face by at least 3:1.
#include "artwork/button_art.h"
#include "artwork/calendar_art.h"
#include "artwork/control_art.h"
#include "artwork/drawn_icon.h"
#include "look/dark_palette.h"
#include "look/readable_colour.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace morvane {
namespace {

constexpr int kOpaque = 230;

// The contrasts with face of the picture's edge pixels (nearly opaque ones
// next to a nearly transparent one or to the border), composed over face.
std::vector<double> EdgeContrasts(const QImage &picture, const QColor &face)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto alpha = [&image](int x, int y) {
        return image.rect().contains(x, y) ? qAlpha(image.pixel(x, y)) : 0;
    };
    std::vector<double> contrasts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (alpha(x, y) < kOpaque)
                continue;
            if (std::min({alpha(x - 1, y), alpha(x + 1, y), alpha(x, y - 1), alpha(x, y + 1)}) >= kOpaque)
                continue;
            const QColor pixel = image.pixelColor(x, y);
            const qreal a = pixel.alphaF();
            const QColor over = QColor::fromRgbF(pixel.redF() * a + face.redF() * (1 - a),
                                                 pixel.greenF() * a + face.greenF() * (1 - a),
                                                 pixel.blueF() * a + face.blueF() * (1 - a));
            contrasts.push_back(ContrastRatio(over, face));
        }
    }
    return contrasts;
}

struct FaceArt {
    const char *name;
    std::function<QIcon()> icon;
    QSize size;
};

const FaceArt kFaceArt[] = {
    {"square root", [] { return ButtonArtIcon(ButtonArt::SquareRoot); }, {34, 26}},
    {"to euro", [] { return ButtonArtIcon(ButtonArt::NationalToEuro); }, {34, 26}},
    {"from euro", [] { return ButtonArtIcon(ButtonArt::EuroToNational); }, {34, 26}},
    {"options", [] { return ButtonArtIcon(ButtonArt::Options); }, {26, 26}},
    {"key help", [] { return ButtonArtIcon(ButtonArt::KeyHelp); }, {26, 26}},
    {"copy", [] { return ButtonArtIcon(ButtonArt::Copy); }, {18, 18}},
    {"paste", [] { return ButtonArtIcon(ButtonArt::Paste); }, {18, 18}},
    {"one triangle", [] { return TriangleIcon(GlyphDirection::Left, 1); }, {25, 25}},
    {"two triangles", [] { return TriangleIcon(GlyphDirection::Right, 2); }, {25, 25}},
    {"calculator", CalculatorArt, {32, 32}},
    {"wall calendar", WallCalendarArt, {32, 32}},
    {"desk calendar", DeskCalendarArt, {32, 32}},
};

TEST(ReadableArtTest, EveryButtonArtStandsOutFromTheFaceOnLightAndDark)
{
    const QPalette saved = QApplication::palette();
    const struct {
        const char *name;
        QPalette palette;
    } palettes[] = {{"light", saved}, {"dark", DarkPalette()}};
    for (const auto &palette : palettes) {
        QApplication::setPalette(palette.palette);
        const QColor face = ButtonFace();
        for (const FaceArt &picture : kFaceArt) {
            SCOPED_TRACE(std::string(palette.name) + ", " + picture.name);
            // At ratio 2 even the thinnest outline has opaque pixels.
            const QIcon icon = picture.icon();
            const QPixmap pixmap = icon.pixmap(picture.size, 2.0);
            ASSERT_EQ(pixmap.size(), picture.size * 2);
            std::vector<double> contrasts = EdgeContrasts(pixmap.toImage(), face);
            ASSERT_FALSE(contrasts.empty());
            const auto faint = std::count_if(contrasts.begin(), contrasts.end(), [](double c) { return c < 3.0; });
            std::sort(contrasts.begin(), contrasts.end());
            EXPECT_LE(faint, contrasts.size() / 20)
                << faint << " of " << contrasts.size() << " edge pixels under 3:1; lowest "
                << contrasts.front() << ":1, median " << contrasts[contrasts.size() / 2] << ":1";
        }
    }
    QApplication::setPalette(saved);
}

} // namespace
} // namespace morvane
