#include "controls/bevel.h"
#include "controls/bevel_panel.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Light 'L', dark 'D', anything else '.'.
QPalette TwoShades()
{
    QPalette palette;
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, Qt::black);
    palette.setColor(QPalette::Window, Qt::gray);
    return palette;
}

char Shade(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
    return pixel == 0xFFFFFF ? 'L' : pixel == 0 ? 'D' : '.';
}

QString Rows(const QImage &image)
{
    QString rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            rows += QLatin1Char(Shade(image, x, y));
        rows += QLatin1Char('|');
    }
    return rows;
}

TEST(DrawBevelTest, TheSecondShadeTakesTheTopRightAndBottomLeftCorners)
{
    struct Row {
        Bevel bevel;
        const char *expected;
    };
    const Row rows[] = {
        {Bevel::Raised, "LLLD|L..D|DDDD|"},
        {Bevel::Lowered, "DDDL|D..L|LLLL|"},
        {Bevel::None, "....|....|....|"},
    };
    for (const Row &row : rows) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        DrawBevel(painter, image.rect(), row.bevel, TwoShades());
        painter.end();
        EXPECT_EQ(Rows(image), row.expected) << int(row.bevel);
    }

    // The year view's shorter first edges end where the second shade begins:
    // the same picture.
    for (BevelEnds ends : {BevelEnds::Full, BevelEnds::ShortTopLeft}) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        DrawBevel(painter, image.rect(), Qt::white, Qt::black, ends);
        painter.end();
        EXPECT_EQ(Rows(image), "LLLD|L..D|DDDD|") << int(ends);
    }
}

TEST(BevelPanelTest, NestedBevelsFrameTheInnerArea)
{
    struct Row {
        Bevel outer, inner;
        int width;
        const char *diagonal; // the top-left corners of the rings, from the outside in
        QRect innerRect;
    };
    const Row rows[] = {
        {Bevel::Raised, Bevel::Lowered, 2, "LLDD..", QRect(4, 4, 2, 2)},
        {Bevel::Raised, Bevel::Raised, 1, "LL....", QRect(2, 2, 6, 6)},
        {Bevel::None, Bevel::Lowered, 1, "D.....", QRect(1, 1, 8, 8)},
        {Bevel::Lowered, Bevel::None, 1, "D.....", QRect(1, 1, 8, 8)},
    };
    for (const Row &row : rows) {
        BevelPanel panel(row.outer, row.inner, nullptr, row.width);
        panel.setPalette(TwoShades());
        panel.resize(10, 10);
        QImage image(panel.size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        panel.render(&image);
        QString diagonal;
        for (int k = 0; k < 6; ++k)
            diagonal += QLatin1Char(Shade(image, k, k));
        EXPECT_EQ(diagonal, row.diagonal) << row.width;
        EXPECT_EQ(panel.innerRect(), row.innerRect);
        // The panel is filled: nothing of what lies beneath shows inside.
        EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, QColor(Qt::gray).rgb() & 0xFFFFFF);
    }
}

} // namespace
} // namespace morvane
