/*
 * Checks how a time of day becomes text, with the separator and the half-day designators taken
 * from a locale filled in by the test. A table runs through the combinations of seconds and
 * twelve-hour form, and a separate test uses other locale texts and compares the full text with
 * the shorter cell text.
 */
#include "core/clock_text.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct ClockCase {
    const char *name;
    int hour, minute, second;
    bool showSeconds, twelveHour;
    const char *expected;
};

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, FormsTheText)
{
    LocaleData locale;
    locale.timeSeparator = ":";
    locale.amDesignator = "a. m.";
    locale.pmDesignator = "p. m.";
    const ClockCase &c = GetParam();
    EXPECT_EQ(ClockText(c.hour, c.minute, c.second, c.showSeconds, c.twelveHour, locale), c.expected);
}

// In the twelve-hour form hour 0 is written as 12 with the morning designator, 12 stays 12 with
// the afternoon one, and 13 becomes 01. Hours keep two digits in both forms.
INSTANTIATE_TEST_SUITE_P(
    Forms, ClockTextTest,
    ::testing::Values(ClockCase{"Day24WithSeconds", 21, 7, 45, true, false, "21:07:45"},
                      ClockCase{"Day24NoSeconds", 21, 7, 45, false, false, "21:07"},
                      ClockCase{"Twelve", 21, 7, 45, true, true, "09:07:45 p. m."},
                      ClockCase{"TwelveNoSeconds", 21, 7, 45, false, true, "09:07 p. m."},
                      ClockCase{"MidnightHalfPast", 0, 30, 0, false, true, "12:30 a. m."},
                      ClockCase{"MidnightIn24", 0, 30, 5, true, false, "00:30:05"},
                      ClockCase{"Noon", 12, 0, 0, false, true, "12:00 p. m."},
                      ClockCase{"BeforeNoon", 11, 59, 59, true, true, "11:59:59 a. m."},
                      ClockCase{"OneAfterNoon", 13, 1, 2, false, true, "01:01 p. m."}),
    [](const ::testing::TestParamInfo<ClockCase> &info) { return std::string(info.param.name); });

TEST(ClockText, UsesTheLocalesSeparatorAndDesignators)
{
    LocaleData locale;
    locale.timeSeparator = ".";
    locale.amDesignator = "AM";
    locale.pmDesignator = "PM";
    EXPECT_EQ(ClockText(8, 5, 3, true, true, locale), "08.05.03 AM");
    // The cell text leaves the designator out even in the twelve-hour form.
    EXPECT_EQ(ClockCellText(8, 5, 3, true, true, locale), "08.05.03");
}

} // namespace
} // namespace morvane
