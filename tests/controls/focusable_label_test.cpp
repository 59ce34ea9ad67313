/*
 * Compares a focusable label with a QLabel pixel by pixel, then checks that Tab gives it the focus
 * and that this shows. Both tests look at the label through Render(), which paints it on white.
 */
#include "controls/focusable_label.h"
#include "look/pixel_font.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace morvane {
namespace {

QImage Render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The widget's own background is left out, so the images hold what the label itself draws.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The display stands where a plain-text QLabel stood: the same pixels for the
// same text, font, size and alignment.
TEST(FocusableLabel, DrawsTheTextAsAPlainLabelDoes)
{
    const QFont font = PixelFont("MS Sans Serif", 35, true);
    for (const QString text : {"0", "-12.345,6789", "Error", "1,23456789012345E+300"}) {
        for (const Qt::Alignment alignment : {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop}) {
            FocusableLabel ours(text);
            QLabel theirs(text);
            // Both labels pass through the same calls as QWidget pointers, so font and size cannot
            // differ between them.
            for (QWidget *label : {static_cast<QWidget *>(&ours), static_cast<QWidget *>(&theirs)}) {
                label->setFont(font);
                label->resize(445, 44);
            }
            ours.setAlignment(alignment);
            theirs.setAlignment(alignment);
            EXPECT_EQ(Render(ours), Render(theirs)) << text.toStdString();
        }
    }
}

TEST(FocusableLabel, TabReachesItAndItShowsTheFocus)
{
    QWidget window;
    window.resize(200, 60);
    FocusableLabel label(QStringLiteral("5,00"), &window);
    label.setGeometry(10, 10, 180, 40);
    EXPECT_EQ(label.focusPolicy(), Qt::TabFocus);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, so the key waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QImage unfocused = Render(label);
    // The label is the window's one child, so Tab has nowhere else to go.
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(label.hasFocus());
    // Any visible difference will do, so the look of the focus mark can change without breaking
    // this.
    EXPECT_NE(Render(label), unfocused);
}

} // namespace
} // namespace morvane
