// A picture icon drawn on first use: nothing is drawn before it is asked for,
// and once drawn it gives what an icon made from the drawn pixmap gives.
#include "shell/picture_on_first_use.h"
#include "shell/pictures.h"

#include <gtest/gtest.h>

namespace {

int drawings = 0;

QPixmap CountedCalculatorPicture(int side)
{
    ++drawings;
    return morvane::CalculatorPicture(side);
}

} // namespace

TEST(PictureOnFirstUseTest, DrawsOnceWhenFirstAskedAndMatchesThePixmapIcon)
{
    drawings = 0;
    const QIcon lazy = morvane::DrawnOnFirstUse(CountedCalculatorPicture, 32);
    const QIcon copy = lazy; // a copy shares the drawing
    EXPECT_FALSE(lazy.isNull());
    EXPECT_EQ(lazy.actualSize(QSize(40, 40)), QSize(32, 32));
    EXPECT_EQ(lazy.actualSize(QSize(16, 16)), QSize(16, 16));
    EXPECT_EQ(drawings, 0);

    const QIcon plain(morvane::CalculatorPicture(32));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (int side : {16, 32, 40}) {
            const QSize size(side, side);
            EXPECT_EQ(copy.pixmap(size, mode).toImage(), plain.pixmap(size, mode).toImage())
                << "mode " << mode << ", side " << side;
        }
    }
    EXPECT_EQ(drawings, 1);
}
