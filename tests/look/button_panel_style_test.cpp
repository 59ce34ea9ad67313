/*
 * Paints the same button panel once with plain Fusion and once with ButtonPanelStyle over Fusion,
 * and requires equal pixels. The first test crosses palettes, sizes and button states, and also
 * reads CachedSliceCount(), because equal pictures alone would not tell whether the slices or the
 * base style did the drawing. The second test changes the application's style to see over which
 * base the panel style installs itself, then sets a style of the earlier name again.
 */
#include "look/button_panel_style.h"
#include "look/dark_palette.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace morvane {
namespace {

struct PanelSize {
    QSize size;
    bool sliced; // false: too narrow or too low, the base style draws it
};

struct PanelState {
    const char *name;
    QStyle::State state;
    QStyleOptionButton::ButtonFeatures features; // push buttons only
};

// Where the two pictures first differ, or empty when they are the same.
std::string FirstDifference(const QImage &expected, const QImage &actual)
{
    // Comparing sizes first keeps the pixel reads below within both pictures.
    if (expected.size() != actual.size())
        return "sizes differ";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return QString::asprintf("(%d, %d): #%08x, sliced #%08x", x, y, expected.pixel(x, y),
                                         actual.pixel(x, y))
                    .toStdString();
    return {};
}

// The panel on a window-coloured picture, offset by whole pixels both through
// the painter and in the option's rect, as a button inside a window is drawn.
QImage Paint(const QStyle &style, QStyle::PrimitiveElement element, QStyleOption &option, QSize size)
{
    // The pixmap cache is shared by the whole application, so images left by one style could
    // otherwise turn up in the other's picture and hide a difference.
    QPixmapCache::clear(); // each style renders its own images
    // The panel starts at (2 + 3, 1 + 2) = (5, 3), which leaves two pixels free at the right and
    // bottom. A 42 x 42 panel covers x 5 to 46 of 49 columns, so paint that strays past its edges
    // shows up in the comparison.
    QImage image(size + QSize(7, 5), QImage::Format_RGB32);
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.translate(2, 1);
    // Set afresh on each call, so the same option can be painted by both styles in turn.
    option.rect = QRect(QPoint(3, 2), size);
    style.drawPrimitive(element, &option, &painter, nullptr);
    return image;
}

TEST(ButtonPanelStyleTest, PanelsFromSlicesEqualFusionsOwnPixelForPixel)
{
    // The sizes around kSliceWidth pin the limit: one pixel wider is sliced, exactly that width is
    // not.
    const PanelSize sizes[] = {
        // The calculator's buttons.
        {{42, 42}, true}, {{84, 42}, true}, {{176, 42}, true}, {{42, 126}, true}, {{58, 38}, true},
        {{60, 39}, true}, {{72, 39}, true}, {{40, 40}, true}, {{90, 30}, true},
        // One column of middle between the corners, then none at all.
        {{ButtonPanelStyle::kSliceWidth + 1, 42}, true},
        {{ButtonPanelStyle::kSliceWidth, 42}, false},
        {{42, 1}, false},
    };
    const auto none = QStyleOptionButton::None;
    const QStyle::State up = QStyle::State_Enabled | QStyle::State_Raised;
    const PanelState states[] = {
        {"normal", up, none},
        {"hover", up | QStyle::State_MouseOver, none},
        {"pressed", QStyle::State_Enabled | QStyle::State_Sunken, none},
        {"checked", QStyle::State_Enabled | QStyle::State_On, none},
        {"disabled", QStyle::State_Raised, none},
        {"keyboard focus", up | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange, none},
        {"default", up, QStyleOptionButton::DefaultButton},
        {"disabled default", QStyle::State_Raised, QStyleOptionButton::DefaultButton},
        {"flat", up, QStyleOptionButton::Flat},
        {"flat default", up, QStyleOptionButton::Flat | QStyleOptionButton::DefaultButton},
        {"flat pressed", QStyle::State_Enabled | QStyle::State_Sunken, QStyleOptionButton::Flat},
    };
    // A separate Fusion instance owned by the test, independent of the style the application is
    // using.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::pair<const char *, QPalette> palettes[] = {
        {"standard", fusion->standardPalette()},
        {"dark", DarkPalette()},
    };

    for (const auto &[paletteName, palette] : palettes)
        for (const PanelSize &size : sizes)
            for (const PanelState &state : states) {
                // Push buttons, and tool buttons (whose panel Fusion draws as a
                // push button's) in the states they can have.
                QStyleOptionButton push;
                push.features = state.features;
                QStyleOptionToolButton tool;
                // Pointers keep the full option types; copying into a plain QStyleOption would
                // lose the push button's features.
                const std::pair<QStyle::PrimitiveElement, QStyleOption *> elements[] = {
                    {QStyle::PE_PanelButtonCommand, &push},
                    {QStyle::PE_PanelButtonTool, &tool},
                };
                for (const auto &[element, option] : elements) {
                    // Features exist only on the push button's option, so for a tool button these
                    // rows would merely repeat the states without them.
                    if (option == &tool && state.features != none)
                        continue;
                    option->state = state.state;
                    option->palette = palette;
                    const std::string row = QString::asprintf("%s, %dx%d, %s, %s", paletteName,
                                                              size.size.width(), size.size.height(), state.name,
                                                              option == &tool ? "tool button" : "push button")
                                                .toStdString();
                    // A flat button that is not pressed is expected to leave the cache empty,
                    // whereas "flat pressed" needs a panel and is counted like the others.
                    const bool flatAndUp = (state.features & QStyleOptionButton::Flat) &&
                                           !(state.state & QStyle::State_Sunken);
                    // Made new for each row so that its count starts at zero and speaks of this
                    // one drawing.
                    ButtonPanelStyle sliced(QStringLiteral("fusion"));
                    const QImage expected = Paint(*fusion, element, *option, size.size);
                    const QImage actual = Paint(sliced, element, *option, size.size);
                    EXPECT_EQ(FirstDifference(expected, actual), "") << row;
                    // For example, 42 x 42 "normal" gives 1, while 42 x 1 "normal" and 42 x 42
                    // "flat" give 0.
                    EXPECT_EQ(sliced.CachedSliceCount(), size.sliced && !flatAndUp ? 1 : 0) << row;
                }
            }
}

TEST(ButtonPanelStyleTest, IsInstalledOverFusionOnly)
{
    // Kept by name because setStyle() deletes the style it replaces, so a pointer to it would
    // dangle.
    const QString before = QApplication::style()->name();

    QApplication::setStyle(QStringLiteral("Windows"));
    const QStyle *windows = QApplication::style();
    EXPECT_FALSE(InstallButtonPanelStyle());
    // The same pointer shows that a refusal leaves the current style in place, not just that it
    // returns false.
    EXPECT_EQ(QApplication::style(), windows);

    QApplication::setStyle(QStringLiteral("Fusion"));
    EXPECT_TRUE(InstallButtonPanelStyle());
    const auto *installed = dynamic_cast<const ButtonPanelStyle *>(QApplication::style());
    ASSERT_NE(installed, nullptr);
    // Lowercased so that the check does not depend on how the style spells its name.
    EXPECT_EQ(installed->baseStyle()->name().toLower(), "fusion");

    QApplication::setStyle(before);
}

} // namespace
} // namespace morvane
