// The program icon comes from the PNG set linked into the program: every size a
// window or tray may ask for gives a picture.
#include "shell/program_icon.h"

#include <gtest/gtest.h>

TEST(ProgramIconTest, EverySizeAskedForGivesAPicture)
{
    const QIcon icon = morvane::ProgramIcon();
    for (int side : {16, 22, 24, 32, 40, 48, 64}) {
        const QPixmap picture = icon.pixmap(QSize(side, side));
        ASSERT_FALSE(picture.isNull()) << side;
        EXPECT_EQ(picture.size(), QSize(side, side) * picture.devicePixelRatio()) << side;
        EXPECT_TRUE(picture.toImage().pixelColor(side / 2, side / 2).alpha() > 0) << side;
    }
}
