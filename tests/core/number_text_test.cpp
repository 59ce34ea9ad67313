// The three number text rules, each row run under "," "." and a two-byte
// separator. Rows are written with ","; Localise() turns them into the others.
#include "core/errors.h"
#include "core/number_text.h"
#include "core/utf8.h"
#include "tests/core/comma_locale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace morvane {
namespace {

// U+066B is D9 AB in UTF-8, so rows under it catch code that steps over or writes the separator as
// a single char, which the two ASCII separators cannot show.
constexpr char32_t kArabicSeparator = U'\u066B';

// "," becomes the separator; with "." as the separator the two swap, so
// that a row refusing "." under "," refuses "," under ".".
std::string Localise(const std::string &text, char32_t separator)
{
    std::string out;
    // Going byte by byte works because the rows are plain ASCII. "1.000,5" becomes "1,000.5" under
    // "."; under the Arabic separator the "." stays as it is, and the row must still be refused
    // there.
    for (char c : text) {
        if (c == ',')
            out += Utf8(separator);
        else if (c == '.' && separator == U'.')
            out += ',';
        else
            out += c;
    }
    return out;
}

// The parameter is the separator, so a TEST_P body runs once for "," once for "." and once for
// U+066B, and takes its expected texts through L().
class NumberTextTest : public ::testing::TestWithParam<char32_t> {
protected:
    char32_t sep() const { return GetParam(); }
    std::string L(const std::string &text) const { return Localise(text, sep()); }
};

struct FixedRow {
    const char *what;
    double x;
    // Digits after the separator while the text is in fixed form. The rows that switch to
    // scientific form ignore it: 1.5e20 with 2 and -1.5e20 with 12 both show just "1,5E20" after
    // the sign.
    int decimals;
    const char *text;
};

const FixedRow kFixedRows[] = {
    {"zero", 0.0, 2, "0,00"},
    {"zero without decimals", 0.0, 0, "0"},
    {"negative zero has no sign", -0.0, 2, "0,00"},
    {"whole number", 2.0, 2, "2,00"},
    {"half a hundredth rounds up", 0.005, 2, "0,01"},
    {"half rounds up without decimals", 2.5, 0, "3"},
    {"negative half rounds away from zero", -2.5, 0, "-3"},
    {"two thirds without decimals", 2.0 / 3.0, 0, "1"},
    {"vanished digits keep the sign", -0.3, 0, "-0"},
    {"small negative keeps its sign", -0.004, 2, "-0,00"},
    {"too small for the decimals drops the sign", -0.0004, 2, "0,00"},
    {"carry through every digit", 0.9999, 2, "1,00"},
    {"carry adds a whole digit", 99.5, 0, "100"},
    {"exact tie rounds half up", 0.125, 2, "0,13"},
    {"binary value just below the tie", 2.675, 2, "2,67"},
    {"one third", 1.0 / 3.0, 2, "0,33"},
    {"one third with five decimals", 1.0 / 3.0, 5, "0,33333"},
    {"twenty-two characters", 123456789.5, 12, "123456789,500000000000"},
    {"twenty-three characters", 1234567890.5, 12, "1234567890,500000000000"},
    {"eighteen whole digits stay fixed", 1e17, 2, "100000000000000000,00"},
    {"beyond eighteen digits", 123456789012345678.0, 0, "123456789012345680"},
    {"ten to the eighteenth", 1e18, 2, "1E18"},
    {"scientific with decimals", 1.5e20, 2, "1,5E20"},
    {"scientific negative", -1.5e20, 12, "-1,5E20"},
    {"ten to the twenty-second", 1e22, 2, "1E22"},
    {"largest double", DBL_MAX, 2, "1,79769313486231571E308"},
    {"last decimal of twelve", 1e-12, 12, "0,000000000001"},
    {"below half of the last decimal", 4e-13, 12, "0,000000000000"},
    {"below half of the last decimal, negative", -4e-13, 12, "-0,000000000000"},
    {"smallest denormal", 5e-324, 12, "0,000000000000"},
    {"pi key value", 3.14159265, 12, "3,141592650000"},
};

TEST_P(NumberTextTest, FixedText)
{
    // EXPECT_EQ does not stop the loop, so one run reports every failing row, told apart by its
    // what text.
    for (const FixedRow &row : kFixedRows)
        EXPECT_EQ(FixedNumberText(row.x, row.decimals, sep()), L(row.text)) << row.what;
}

struct GeneralRow {
    const char *what;
    double x;
    const char *text;
};

// These texts carry at most fifteen significant digits without trailing zeros, so 0.1 + 0.2 shows
// as 0,3. Fixed form covers 0.0001 up to fifteen whole digits. The form is chosen after rounding:
// 999999999999999.875 rounds up to a sixteenth whole digit and therefore reads 1E15.
const GeneralRow kGeneralRows[] = {
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"peseta", 166.386, "166,386"},
    {"schilling", 13.7603, "13,7603"},
    {"drachma", 340.75, "340,75"},
    {"escudo", 200.482, "200,482"},
    {"guilder", 2.20371, "2,20371"},
    {"belgian franc", 40.3399, "40,3399"},
    {"french franc", 6.55957, "6,55957"},
    {"irish pound", 0.787564, "0,787564"},
    {"lira", 1936.27, "1936,27"},
    {"mark", 1.95583, "1,95583"},
    {"markka", 5.94573, "5,94573"},
    {"whole number has no separator", 100.0, "100"},
    {"smallest fixed exponent", 0.0001, "0,0001"},
    {"one third", 1.0 / 3.0, "0,333333333333333"},
    {"two thirds rounds the fifteenth digit", 2.0 / 3.0, "0,666666666666667"},
    {"binary noise beyond fifteen digits", 0.1 + 0.2, "0,3"},
    {"fifteen whole digits", 999999999999999.0, "999999999999999"},
    {"carry into a sixteenth whole digit", 999999999999999.875, "1E15"},
    {"ten to the fifteenth", 1e15, "1E15"},
    {"ten to the minus fifth", 0.00001, "1E-5"},
    {"negative", -1.5, "-1,5"},
    {"negative small", -0.00001, "-1E-5"},
    {"scientific with decimals", 1.5e300, "1,5E300"},
    {"largest double", DBL_MAX, "1,79769313486232E308"},
    {"smallest denormal", 5e-324, "4,94065645841247E-324"},
};

TEST_P(NumberTextTest, GeneralText)
{
    for (const GeneralRow &row : kGeneralRows)
        EXPECT_EQ(GeneralNumberText(row.x, sep()), L(row.text)) << row.what;
}

// Overflow is kept apart from NoNumber because the reader throws a different exception for it,
// although IsNumberText answers false to both.
enum class Outcome { Number, NoNumber, Overflow };

struct ReadRow {
    const char *text;
    Outcome outcome;
    // Compared only when the outcome is Number; the other rows fill it with 0.
    double value;
};

// Blanks may surround a number, but a tab or a line feed may not. A separator alone counts as
// zero, a sign alone does not, and an E without digits is dropped, so "5E+" reads as 5. Leading
// zeros leave the exponent at 0, which is why "1E0000000000003" stays clear of the limit of 500
// and gives 1000. Too small a result becomes 0, as with 1E-500, instead of an error.
const ReadRow kReadRows[] = {
    {" 5,5 ", Outcome::Number, 5.5},
    {"5,", Outcome::Number, 5.0},
    {",5", Outcome::Number, 0.5},
    {",", Outcome::Number, 0.0},
    {"+,", Outcome::Number, 0.0},
    {"-1E3", Outcome::Number, -1000.0},
    {"1e-2", Outcome::Number, 0.01},
    {"5E", Outcome::Number, 5.0},
    {"5E+", Outcome::Number, 5.0},
    {"+5e+2", Outcome::Number, 500.0},
    {"  -,5e1  ", Outcome::Number, -5.0},
    {",e5", Outcome::Number, 0.0},
    {"0,1", Outcome::Number, 0.1},
    {"007", Outcome::Number, 7.0},
    {"1E0000000000003", Outcome::Number, 1000.0},
    {"1E-500", Outcome::Number, 0.0},
    {"1,7976931348623157E308", Outcome::Number, DBL_MAX},
    {"-", Outcome::NoNumber, 0},
    {"", Outcome::NoNumber, 0},
    {" ", Outcome::NoNumber, 0},
    {"+", Outcome::NoNumber, 0},
    {"E5", Outcome::NoNumber, 0},
    {"1.000,5", Outcome::NoNumber, 0},
    {"166.386", Outcome::NoNumber, 0},
    {"5,5,5", Outcome::NoNumber, 0},
    {"5 5", Outcome::NoNumber, 0},
    {"--5", Outcome::NoNumber, 0},
    {"\t5", Outcome::NoNumber, 0},
    {"5\n", Outcome::NoNumber, 0},
    {"1E5x", Outcome::NoNumber, 0},
    {"Error", Outcome::NoNumber, 0},
    {"inf", Outcome::NoNumber, 0},
    {"0x10", Outcome::NoNumber, 0},
    {"1E5000", Outcome::NoNumber, 0},   // a digit after the exponent reached 500
    {"1E500", Outcome::Overflow, 0},    // 500 itself is read
    {"1E309", Outcome::Overflow, 0},
    {"-1,8E308", Outcome::Overflow, 0},
};

TEST_P(NumberTextTest, Reading)
{
    for (const ReadRow &row : kReadRows) {
        const std::string text = L(row.text);
        SCOPED_TRACE("text: \"" + text + "\"");
        switch (row.outcome) {
        case Outcome::Number:
            // The comparison is exact, so the reader has to return the nearest double: "0,1" must
            // equal the literal 0.1, and the seventeen digits of the largest double must give
            // DBL_MAX itself.
            EXPECT_EQ(ReadNumberText(text, sep()), row.value);
            EXPECT_TRUE(IsNumberText(text, sep()));
            break;
        case Outcome::NoNumber:
            try {
                ReadNumberText(text, sep());
                // Reached only when nothing was thrown. It records the failure without leaving the
                // loop, so the remaining rows still run.
                ADD_FAILURE() << "read as a number";
            } catch (const ConvertError &error) {
                // The message quotes the text as it was passed in, with its blanks and in the
                // separator of this run.
                EXPECT_EQ(error.what(), "'" + text + "' is not a valid floating point value");
            }
            EXPECT_FALSE(IsNumberText(text, sep()));
            break;
        case Outcome::Overflow:
            EXPECT_THROW(ReadNumberText(text, sep()), OverflowError);
            EXPECT_FALSE(IsNumberText(text, sep()));
            break;
        }
    }
}

TEST_P(NumberTextTest, ReadingKeepsTheSignOfZero)
{
    // 0.0 and -0.0 compare equal, so an EXPECT_EQ could not see a lost sign; signbit can.
    EXPECT_TRUE(std::signbit(ReadNumberText("-0", sep())));
}

// More digits than the wide format can hold: no number, not an overflow.
TEST_P(NumberTextTest, ReadingBeyondTheWideFormatIsNoNumber)
{
    // This is 1E5000 written out in digits. With no E in the text, the exponent limit plays no
    // part and the digits themselves are what goes out of range.
    const std::string huge = "1" + std::string(5000, '0');
    EXPECT_THROW(ReadNumberText(huge, sep()), ConvertError);
    // The digits before the E amount to 1e-500, far below the smallest double, and E500 brings
    // them back to 1. Gathering the digits in a plain double would turn them into 0 before the
    // exponent is applied.
    EXPECT_EQ(ReadNumberText(L("0,") + std::string(499, '0') + "1E500", sep()), 1.0);
}

// The general text is what the settings file stores: reading it back must give
// the same value to fifteen significant digits.
TEST_P(NumberTextTest, GeneralTextReadsBack)
{
    // 12345.678901234567 and 999999999999999.4 have more than fifteen digits, so their texts lose
    // some and the value read back may differ slightly.
    const double values[] = {166.386, 1.0 / 3.0, -2.0 / 3.0, 1e-5, 12345.678901234567, 6.02214076e23,
                             1e300, 5e-324, 0.0001, 999999999999999.4};
    for (double x : values) {
        const double back = ReadNumberText(GeneralNumberText(x, sep()), sep());
        // Rounding to fifteen digits moves a value by at most 5e-15 of itself, so 1e-14 leaves a
        // little room. For 5e-324 the tolerance underflows to 0 and the value must come back
        // exactly.
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << GeneralNumberText(x, sep());
    }
}

// Number texts must not follow the C library's LC_NUMERIC, which the Qt
// program sets from the user's environment.
TEST_P(NumberTextTest, IgnoresTheCLibraryLocale)
{
    const std::optional<test::CommaLocale> locale = test::MakeCommaLocale();
    if (!locale)
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    // The C library looks in LOCPATH for locales when setlocale runs, so the variable has to be
    // set first.
    setenv("LOCPATH", locale->path.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, locale->name.c_str()), nullptr);
    // Proves that the comma locale is really in force; otherwise the expectations below could pass
    // without testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FixedNumberText(1.5, 2, sep()), L("1,50"));
    EXPECT_EQ(FixedNumberText(1.5e20, 2, sep()), L("1,5E20"));
    EXPECT_EQ(GeneralNumberText(166.386, sep()), L("166,386"));
    EXPECT_EQ(ReadNumberText(L("2,25"), sep()), 2.25);
    // The locale and the environment belong to the whole process, so both are put back before
    // later tests run.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
}

// Fifteen digits round the largest doubles up beyond the range: their general
// text does not read back. Whoever stores a rate must be ready for that.
TEST_P(NumberTextTest, GeneralTextOfTheLargestDoubleOverflows)
{
    // DBL_MAX is about 1,7976931348623157E308; at fifteen digits it becomes 1,79769313486232E308,
    // which lies above it.
    EXPECT_THROW(ReadNumberText(GeneralNumberText(DBL_MAX, sep()), sep()), OverflowError);
}

INSTANTIATE_TEST_SUITE_P(Separators, NumberTextTest,
                         ::testing::Values(U',', U'.', kArabicSeparator),
                         [](const ::testing::TestParamInfo<char32_t> &info) {
                             // The names become part of the test names, where googletest accepts
                             // no punctuation, so the separators are spelled out.
                             return info.param == U',' ? std::string("Comma")
                                    : info.param == U'.' ? std::string("Point")
                                                         : std::string("ArabicSeparator");
                         });

} // namespace
} // namespace morvane
