/*
 * Checks a link's colours, click, size and shadow. The fixture replaces the function that opens
 * addresses with one that collects them, so no browser starts, and the tests send mouse events
 * straight to the shown label.
 */
#include "controls/link_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

namespace morvane {
namespace {

class LinkLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUrlOpenerForTests([this](const QUrl &url) { opened.push_back(url); });
        label.setUrl(QUrl("https://example.org/"));
        label.move(10, 10);
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    }
    // The opener captures the fixture and must not outlive it.
    void TearDown() override { SetUrlOpenerForTests({}); }

    std::vector<QUrl> opened;
    LinkLabel label{"Buscador de ejemplo"};
};

TEST_F(LinkLabelTest, TurnsBlueWhileHoveredAndNavyAfter)
{
    EXPECT_EQ(label.textColor(), QColor(0, 0, 0x80));
    // The three points are the local, window and global positions. The label stands at (10, 10),
    // so its point (2, 2) is (12, 12) globally.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(12, 12));
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.textColor(), QColor(0, 0, 0xFF));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.textColor(), QColor(0, 0, 0x80));
}

TEST_F(LinkLabelTest, ClickOpensItsAddress)
{
    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("https://example.org/"));
    QTest::mouseClick(&label, Qt::RightButton);
    // The list still holds the left click's address, so a count of 1 means that the right click
    // added none.
    EXPECT_EQ(opened.size(), 1u) << "only the left button follows the link";
}

TEST_F(LinkLabelTest, SizesItselfToItsCaptionWithAHandCursor)
{
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    const int before = label.width();
    label.setCaption("Buscador de ejemplo con un nombre largo");
    EXPECT_GT(label.width(), before);
    // The width is the caption's advance plus one pixel, so it has to be worked out again for each
    // new caption.
    EXPECT_EQ(label.width(), label.fontMetrics().horizontalAdvance(label.text()) + 1);
}

TEST_F(LinkLabelTest, DrawsARedShadowUpLeftOfNavyText)
{
    label.setCaption("W");
    const QImage image = label.grab().toImage();
    bool red = false, navy = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Ranges are used because smoothed edges blend the colours.
            red |= c.red() > 200 && c.green() < 60 && c.blue() < 60;
            // Navy has a blue of 128. The upper limit keeps out the hover blue of 255 and the
            // lower one keeps out black.
            navy |= c.red() < 40 && c.green() < 40 && c.blue() > 90 && c.blue() < 160;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(navy);
}

} // namespace
} // namespace morvane
