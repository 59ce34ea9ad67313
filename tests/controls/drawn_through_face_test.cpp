// Controls told to draw their text through the face of a font already in use
// look and measure exactly as the same controls drawn in their own font.
#include "controls/button_caption.h"
#include "look/button_panel_style.h"
#include "look/dark_palette.h"
#include "controls/decorative_label.h"
#include "look/pixel_font.h"
#include "controls/link_label.h"

#include <QImage>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace morvane {
namespace {

// The sizes in use that the calculator's own texts borrow a face from.
QFont BoldDrawn()
{
    return PixelFont("Arial", 35, true);
}

QFont RegularDrawn()
{
    return PixelFont("Arial", 15);
}

QImage Grab(QWidget &widget)
{
    return widget.grab().toImage();
}

TEST(DrawnThroughFace, DayNumberLooksAsInItsOwnFont)
{
    const QFont font = PixelFont("Arial", 64, true);
    const auto setUp = [](DecorativeLabel &label) {
        label.setShadowColor(colours::kShadowGrey);
        label.setShadowLength(4);
        label.setOutlineColor(colours::kYellow);
        label.setAutoSize(true);
    };
    for (const char *day : {"1", "4", "17", "21", "30", "31"}) {
        DecorativeLabel own;
        own.setFont(font);
        setUp(own);
        own.setText(day);
        DecorativeLabel throughFace;
        throughFace.setFontThroughFaceOf(font, BoldDrawn());
        setUp(throughFace);
        throughFace.setText(day);
        ASSERT_EQ(throughFace.size(), own.size()) << day;
        EXPECT_EQ(Grab(throughFace), Grab(own)) << day;
    }
}

TEST(DrawnThroughFace, LinkCaptionLooksAsInItsOwnFont)
{
    const QFont font = PixelFont("MS Sans Serif", 16);
    LinkLabel own("Buscador");
    own.setFont(font);
    LinkLabel throughFace("Buscador");
    throughFace.setFontThroughFaceOf(font, RegularDrawn());
    ASSERT_EQ(throughFace.size(), own.size());
    EXPECT_EQ(Grab(throughFace), Grab(own));

    own.setCaption("Buscador de ejemplo");
    throughFace.setCaption("Buscador de ejemplo");
    EXPECT_EQ(throughFace.size(), own.size()) << "a new caption is measured through the face too";
}

struct ButtonState {
    const char *name;
    void (*apply)(QPushButton &);
};

const ButtonState kButtonStates[] = {
    {"up", [](QPushButton &) {}},
    {"down", [](QPushButton &b) { b.setDown(true); }},
    {"default", [](QPushButton &b) { b.setDefault(true); }},
    {"disabled", [](QPushButton &b) { b.setEnabled(false); }},
    {"focused by Tab", [](QPushButton &b) { b.setFocus(Qt::TabFocusReason); }},
    {"hovered", [](QPushButton &b) { b.setAttribute(Qt::WA_UnderMouse); }},
};

// A button without text, its caption a face-drawn child, against a button
// with the caption as its text.
TEST(DrawnThroughFace, YearButtonLooksAsInItsOwnFontInEveryState)
{
    const QFont font = PixelFont("Arial", 32, true);
    struct Style {
        const char *name;
        std::unique_ptr<QStyle> style;
        // Windows etches a disabled caption; the child draws it flat, in
        // the disabled colour.
        bool etchesDisabledText;
    };
    Style styles[] = {
        {"Fusion", std::unique_ptr<QStyle>(QStyleFactory::create("Fusion")), false},
        {"button panels", std::make_unique<ButtonPanelStyle>("Fusion"), false},
        {"Windows (shifts a pressed caption)", std::unique_ptr<QStyle>(QStyleFactory::create("Windows")), true},
    };
    for (const Style &style : styles) {
        for (const QPalette &palette : {QPalette(), DarkPalette()}) {
            for (const ButtonState &state : kButtonStates) {
                if (style.etchesDisabledText && state.name == std::string_view("disabled"))
                    continue;
                QWidget window;
                window.setPalette(palette);
                window.resize(240, 50);
                QPushButton own(QStringLiteral("2026"), &window);
                own.setFont(font);
                QPushButton throughFace(&window);
                auto *caption = new ButtonCaption(&throughFace);
                caption->setFontThroughFaceOf(font, BoldDrawn());
                caption->setText(QStringLiteral("2026"));
                for (QPushButton *button : {&own, &throughFace}) {
                    button->setStyle(style.style.get());
                    button->resize(104, 34);
                }
                throughFace.move(110, 0);
                window.show();
                window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                // The window holds the focus, and the pointer is over no
                // button, unless the state says otherwise.
                const auto shown = [&](QPushButton &button) {
                    window.setFocus();
                    button.setAttribute(Qt::WA_UnderMouse, false);
                    state.apply(button);
                    return Grab(button);
                };
                const QImage expected = shown(own);
                EXPECT_EQ(shown(throughFace), expected) << style.name << ", " << state.name;
            }
        }
    }
}

} // namespace
} // namespace morvane
