// The date panel's captions from the locale's names.
#include "core/date_panel_text.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(DatePanelText, OnlyTheLettersAToZAreUpperCased)
{
    // The two UTF-8 bytes of the accented letter pass through unchanged; just the plain letters
    // around them change.
    EXPECT_EQ(UpperCaseAsciiLetters("\xc3\xa9t\xc3\xa9 z"), "\xc3\xa9T\xc3\xa9 Z");
    LocaleData french;
    // Months count from 1 but the names from index 0, so month 12 reads entry 11.
    french.longMonthNames[11] = "décembre";
    EXPECT_EQ(MonthButtonCaption(french, 12), "DéCEMBRE");
}

TEST(DatePanelText, WeekdaysCountFromMondayOneToSundaySeven)
{
    // A default LocaleData already holds the Spanish names.
    const LocaleData spanish;
    EXPECT_EQ(WeekdayCaption(spanish, 1), "lunes");
    EXPECT_EQ(WeekdayCaption(spanish, 6), "sábado");
    EXPECT_EQ(WeekdayCaption(spanish, 7), "domingo");
}

} // namespace
} // namespace morvane
