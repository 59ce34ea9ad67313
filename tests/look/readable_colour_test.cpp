#include "look/fixed_colours.h"
#include "look/readable_colour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvane {
namespace {

const QColor kDarkWindow(0x35, 0x35, 0x35); // Fusion's dark window
const QColor kLightWindow(0xEF, 0xEF, 0xEF); // Fusion's light window

TEST(ReadableColour, ContrastMatchesTheMeasuresOnADarkWindow)
{
    const struct { const char *name; QColor colour; double ratio; } cases[] = {
        {"navy", colours::kNavy, 1.31},   {"maroon", colours::kMaroon, 1.12},
        {"blue", colours::kBlue, 1.43},   {"black", colours::kBlack, 1.71},
        {"white", Qt::white, 12.27},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(ContrastRatio(c.colour, kDarkWindow), c.ratio, 0.01) << c.name;
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
}

// 8-bit channels are read from a table, others through the formula: both
// give exactly the sRGB transfer function, so a grey compares the same
// either way.
TEST(ReadableColour, EveryEightBitGreyReadsAsTheFormulaGivesIt)
{
    const auto formula = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const auto ratioToBlack = [](double luminance) { return (luminance + 0.05) / 0.05; };
    for (int level = 0; level < 256; ++level) {
        const double linear = formula(level * 257 / 65535.0);
        const double luminance = 0.2126 * linear + 0.7152 * linear + 0.0722 * linear;
        EXPECT_DOUBLE_EQ(ContrastRatio(QColor(level, level, level), Qt::black), ratioToBlack(luminance)) << level;
    }
    // A 16-bit grey between two 8-bit ones goes through the formula. Within
    // a few units in the last place: a compiler may fold the test's pow() at
    // build time, where the library's rounds its last bit otherwise.
    const QColor between = QColor::fromRgba64(0x8001, 0x8001, 0x8001);
    const double linear = formula(0x8001 / 65535.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(between, Qt::black),
              ratioToBlack(0.2126 * linear + 0.7152 * linear + 0.0722 * linear));
}

TEST(ReadableColour, LightBackgroundsKeepEveryFixedColour)
{
    // Kept even where the contrast is poor (yellow, cyan): no lighter colour
    // would read better there, and every colour is drawn as it was.
    for (const QColor &colour : {colours::kNavy, colours::kBlue, colours::kMaroon, colours::kRed, colours::kPurple,
                                 colours::kLime, colours::kYellow, colours::kCyan, colours::kBlack}) {
        EXPECT_EQ(ReadableOn(colour, kLightWindow), colour) << colour.name().toStdString();
        EXPECT_EQ(ReadableOn(colour, QColor(0xC0, 0xC0, 0xC0)), colour) << colour.name().toStdString();
    }
}

TEST(ReadableColour, DarkBackgroundsLightenWhatDoesNotReadAndKeepItsHue)
{
    for (const QColor &colour : {colours::kNavy, colours::kBlue, colours::kMaroon, colours::kRed, colours::kPurple,
                                 colours::kBlack, colours::kMagenta}) {
        const std::string name = colour.name().toStdString();
        for (const QColor &background : {kDarkWindow, QColor(Qt::black), QColor(0x2A, 0x2A, 0x2A)}) {
            const QColor shown = ReadableOn(colour, background);
            EXPECT_GE(ContrastRatio(shown, background), kReadableContrast) << name;
            if (ContrastRatio(colour, background) >= kReadableContrast) {
                EXPECT_EQ(shown, colour) << name; // red on black reads already
                continue;
            }
            // No lighter than needed: a visibly darker one of the same hue does not read.
            const QColor darker = QColor::fromHslF(shown.toHsl().hslHueF(), shown.toHsl().hslSaturationF(),
                                                   std::max(0.0f, shown.toHsl().lightnessF() - 0.02f));
            EXPECT_LT(ContrastRatio(darker, background), kReadableContrast) << name;
            EXPECT_EQ(shown.toHsl().hslHue(), colour.toHsl().hslHue()) << name;
        }
    }
    // Colours that already read stay exactly as they are.
    for (const QColor &colour : {colours::kYellow, colours::kLime, colours::kCyan, QColor(Qt::white)})
        EXPECT_EQ(ReadableOn(colour, kDarkWindow), colour) << colour.name().toStdString();
}

} // namespace
} // namespace morvane
