// A button whose caption is a face-drawn child stays a plain button: clicked,
// focused and named as one.
#include "controls/button_caption.h"
#include "look/pixel_font.h"

#include <QAccessible>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The whole life of one button is walked through in order: shown, clicked, read by accessibility,
// renamed, then resized. Each step works on the state the one before left.
TEST(ButtonCaption, TheButtonUnderneathIsClickedFocusedAndNamedByTheCaption)
{
    QPushButton button;
    button.resize(104, 34);
    // The button is the caption's parent and so deletes it, which is why there is no delete here.
    auto *caption = new ButtonCaption(&button);
    caption->setFontThroughFaceOf(PixelFont("Arial", 32, true), PixelFont("Arial", 35, true));
    caption->setText("2026");
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    QSignalSpy clicks(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(clicks.size(), 1) << "the caption lets the click through";
    EXPECT_EQ(caption->focusPolicy(), Qt::NoFocus);

    EXPECT_TRUE(button.text().isEmpty()) << "the style draws no caption of its own";
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    // The name comes from the caption, since the button's own text has just been found empty.
    EXPECT_EQ(accessible->text(QAccessible::Name), "2026");
    caption->setText("2027");
    // The same interface is asked again, so a name remembered from the first query would still say
    // 2026.
    EXPECT_EQ(accessible->text(QAccessible::Name), "2027");
    QAccessibleInterface *captionAccessible = QAccessible::queryAccessibleInterface(caption);
    ASSERT_NE(captionAccessible, nullptr);
    EXPECT_TRUE(captionAccessible->state().invisible) << "a screen reader reads the button, not the caption again";

    button.resize(140, 40);
    // A child's geometry is in its parent's coordinates, so it can be compared with rect(), here
    // 140 by 40 at the origin.
    EXPECT_EQ(caption->geometry(), button.rect()) << "the caption covers the button at any size";
}

} // namespace
} // namespace morvane
