#include "controls/sized_items_combo_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

namespace morvane {
namespace {

QFont RowFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// A box put together as a window puts it: a font, items with a size hint.
struct BuiltBox {
    QWidget window;
    SizedItemsComboBox *box = new SizedItemsComboBox(&window);

    BuiltBox()
    {
        window.setFont(RowFont(35)); // the box's own font overrides the window's
        box->setGeometry(5, 5, 137, 30);
        box->setFont(RowFont(19));
        for (const char *item : {"Pesetas", "Francos", "Marcos"})
            box->addItem(QString::fromLatin1(item));
        for (int i = 0; i < box->count(); ++i)
            box->setItemData(i, QSize(0, 22), Qt::SizeHintRole);
        window.resize(200, 60);
    }
};

TEST(SizedItemsComboBoxTest, TheOpenListHasTheBoxsFontAndItemHeights)
{
    BuiltBox built;
    built.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&built.window));

    built.box->showPopup();
    QAbstractItemView *list = built.box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    EXPECT_EQ(list->font(), built.box->font());
    EXPECT_EQ(list->font().pixelSize(), 19);
    for (int row = 0; row < built.box->count(); ++row)
        EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), 22) << row;
    built.box->hidePopup();
}

// Anything that asks for the list early (a screen reader listing the items)
// gets it with the box's font; a font given once the box is in use reaches a
// list that exists.
TEST(SizedItemsComboBoxTest, AListAskedForEarlyOrAFontGivenLaterStillFollowTheBox)
{
    BuiltBox built;
    EXPECT_EQ(built.box->view()->font(), built.box->font());

    built.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&built.window));
    built.box->setFont(RowFont(25));
    EXPECT_EQ(built.box->view()->font().pixelSize(), 25);
}

} // namespace
} // namespace morvane
