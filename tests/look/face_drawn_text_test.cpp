// A widget's text drawn through a borrowed face draws, at every device pixel
// ratio, what QPainter::drawText() draws in the widget's own font; and
// follows the widget's font.
#include "look/pixel_font.h"
#include "look/face_drawn_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// A widget that hands its change events to its FaceDrawnText, which is how the text learns of a
// new font; without this override the size checked in FollowsTheOwnersFont would stay that of the
// old font.
class Owner : public QWidget {
public:
    FaceDrawnText text{this};

protected:
    void changeEvent(QEvent *event) override
    {
        text.followFont(*event);
        QWidget::changeEvent(event);
    }
};

QImage Canvas(qreal ratio)
{
    // 200 x 100 in logical units: at ratio 1.5 the image has 300 x 150 device pixels, while
    // painters keep using the same coordinates.
    QImage image(QSize(200, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Guards against a false pass, since two blank canvases would compare equal.
bool HasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// The day number at 64 px is past 72 device pixels from ratio 1.5 on, where
// some Qt versions (6.11 here) draw nothing through a resized face.
TEST(FaceDrawnText, DrawsAsQPainterAtEveryRatio)
{
    struct Case {
        const char *name;
        // False leaves the text to the owner's ordinary font, and drawn is then unused.
        bool throughFace;
        QFont drawn;
        QFont wanted;
        const char *text;
    };
    const Case cases[] = {
        {"day", true, PixelFont("Arial", 35, true), PixelFont("Arial", 64, true), "28"},
        {"year", true, PixelFont("Arial", 35, true), PixelFont("Arial", 32, true), "2011"},
        {"own font, no face given", false, QFont(), PixelFont("Arial", 64, true), "28"},
    };
    const QRect rect(3, 4, 180, 90);
    for (const Case &c : cases) {
        Owner owner;
        if (c.throughFace)
            owner.text.setFontThroughFaceOf(c.wanted, c.drawn);
        else
            owner.setFont(c.wanted);
        owner.text.setText(c.text);
        for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
            QImage expected = Canvas(ratio);
            QImage actual = Canvas(ratio);
            {
                QPainter painter(&expected);
                painter.setPen(Qt::darkBlue);
                painter.setFont(c.wanted);
                painter.drawText(rect, Qt::AlignCenter, c.text);
            }
            {
                QPainter painter(&actual);
                painter.setPen(Qt::darkBlue);
                // The painter is given no font here; draw() has to bring the right one.
                owner.text.draw(painter, rect, Qt::AlignCenter);
            }
            EXPECT_TRUE(HasInk(actual)) << c.name << " at ratio " << ratio;
            EXPECT_EQ(actual, expected) << c.name << " at ratio " << ratio;
        }
    }
}

TEST(FaceDrawnText, FollowsTheOwnersFont)
{
    Owner owner;
    owner.text.setText("17");
    owner.text.setFontThroughFaceOf(PixelFont("Arial", 64, true), PixelFont("Arial", 35, true));
    // Setting the font through a face also sets the owner's own font.
    EXPECT_EQ(owner.font().pixelSize(), 64);
    const QFont smaller = PixelFont("Arial", 20, true);
    owner.setFont(smaller);
    const QFontMetrics metrics(smaller);
    // The size must now come from the 20 pixel font, not from the 64 pixel one set earlier.
    EXPECT_EQ(owner.text.size(), QSize(metrics.horizontalAdvance("17"), metrics.height()));
    owner.text.setText("2011");
    // New text alone, with no font change, must also be measured again.
    EXPECT_EQ(owner.text.size().width(), metrics.horizontalAdvance("2011"));
}

} // namespace
} // namespace morvane
