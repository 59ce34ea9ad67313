// What the window sees of the engine beyond the display: entry states, the
// stored precision, the host calls and the rate field's texts. The display
// rules themselves are driven through morvane-keys (keys_protocol_test).
#include "core/calculator_engine.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

// Records what the engine reports so that a test can compare it afterwards. The slider is the one
// value that flows the other way: the engine reads it as the number of decimals to show.
class FakeHost : public CalculatorHost {
public:
    void DisplayChanged(const std::string &text) override { shown.push_back(text); }
    void Beep() override { ++beeps; }
    int SliderPosition() const override { return slider; }
    void StorePrecision(int decimals) override { stored.push_back(decimals); }
    void OpenHelp() override { opened += "h"; }
    void OpenMonthly() override { opened += "m"; }
    void OpenAnnual() override { opened += "a"; }

    std::vector<std::string> shown;
    int beeps = 0;
    int slider = 2;
    std::vector<int> stored;
    std::string opened;
};

class EngineTest : public ::testing::Test {
protected:
    void Type(const std::u32string &keys)
    {
        for (char32_t key : keys)
            engine.FormKeyPress(key);
    }

    FakeHost host;
    double memory = 42; // a new calculator empties the shared memory
    double rate = 166.386;
    // Must stay below the fields it is given: members are initialised in declaration order, and
    // the engine clears the memory while it is constructed. Declared above it, the memory would
    // get its 42 after that. The tests also read and set both numbers directly, as the engine
    // shares them.
    CalculatorEngine engine{host, U',', memory, rate};
};

TEST_F(EngineTest, StartsEmpty)
{
    // Checked before ClearCalculator, so the zero comes from the construction alone.
    EXPECT_EQ(memory, 0);
    engine.ClearCalculator();
    EXPECT_EQ(engine.DisplayText(), "0");
    EXPECT_EQ(engine.State(), EntryState::NewNumber);
    EXPECT_EQ(engine.Accumulator(), 0);
    EXPECT_EQ(engine.PendingOperator(), 0);
    // A single entry: the construction and the clearing together report the display once.
    EXPECT_EQ(host.shown, std::vector<std::string>{"0"});
}

TEST_F(EngineTest, EntryStates)
{
    struct Row {
        const char32_t *keys;
        EntryState state;
    };
    // "#" and "Q" keep the state they find: Editing after "7", NewNumber after "7=". An error can
    // come without "=", as in "0V", and then digits, operators and backspace leave it standing
    // until "C".
    const Row rows[] = {
        {U"7", EntryState::Editing},       {U"7+", EntryState::NewNumber},
        {U"7#", EntryState::Editing},      {U"7=#", EntryState::NewNumber},
        {U"9Q", EntryState::Editing},      {U"9=Q", EntryState::NewNumber},
        {U",", EntryState::Editing},       {U"\b", EntryState::Editing},
        {U"7I", EntryState::NewNumber},    {U"x", EntryState::NewNumber},
        {U"5/0=", EntryState::Error},      {U"5/0=7+,\b#", EntryState::Error},
        {U"5/0=C", EntryState::NewNumber}, {U"0V", EntryState::Error},
        {U"90T", EntryState::Error},       {U"1#Q", EntryState::Error},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Also takes the engine out of the error state in which several rows end.
        engine.ClearCalculator();
        Type(rows[i].keys);
        EXPECT_EQ(engine.State(), rows[i].state) << "row " << i;
    }
}

TEST_F(EngineTest, TheKeyIsLeftForTheFocusedControl)
{
    for (char32_t key : std::u32string(U"7+q?,\bc\u20AC")) {
        // The engine gets a variable of its own, so that a key it had changed or swallowed would
        // show in the comparison below.
        char32_t passed = key;
        engine.FormKeyPress(passed);
        EXPECT_EQ(passed, key);
    }
    EXPECT_EQ(host.opened, "h");
}

TEST_F(EngineTest, PrecisionChangeStoresTheNewPosition)
{
    Type(U"1/3=");
    host.slider = 5;
    engine.PrecisionChange();
    // The new precision is applied to the text on display, not to the accumulator: 1/3 was shown
    // as "0,33" with two decimals, so five decimals give "0,33000" and not "0,33333".
    EXPECT_EQ(engine.DisplayText(), "0,33000");
    EXPECT_EQ(host.stored, std::vector<int>{5});
}

TEST_F(EngineTest, PrecisionChangeThatCannotReadStoresNothing)
{
    Type(U"5/0=");
    host.slider = 4;
    // "Error" cannot be read as a number, and the exception comes before the host is asked to
    // store the position.
    EXPECT_THROW(engine.PrecisionChange(), ConvertError);
    EXPECT_TRUE(host.stored.empty());
    EXPECT_EQ(engine.DisplayText(), "Error");
}

TEST_F(EngineTest, RefusedTextBeepsAndKeepsTheDisplay)
{
    // These 22 digits are accepted without a beep; the 23rd is the one refused, and the host is
    // not told of a display change for it.
    Type(U"1234567890123456789012");
    const std::size_t shownBefore = host.shown.size();
    Type(U"3");
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.shown.size(), shownBefore);
    EXPECT_EQ(engine.DisplayText(), "1234567890123456789012");
}

// In the error state "@" shows its number and the "=" it passes puts "Error" back.
TEST_F(EngineTest, PiInTheErrorStateShowsItsNumberForAMoment)
{
    Type(U"5/0=");
    // Drops the texts reported while typing, so that the comparison covers "@" alone.
    host.shown.clear();
    Type(U"@");
    EXPECT_EQ(host.shown, (std::vector<std::string>{"3,14", "Error"}));
}

// A key that fails with an exception must change nothing: display, accumulator, pending operator
// and memory are noted just before it and compared after it. Exact comparison of the doubles is
// right here, because they must be untouched, not merely close.
TEST_F(EngineTest, FailuresLeaveTheFieldsAsTheyWere)
{
    struct Row {
        const char *what;
        const char32_t *typed;      // typed first
        const char *paste;          // then pasted, when given
        const char32_t *typedAfter; // then typed
        double memory;
        char32_t failing;
    };
    // A double ends near 1.8e308. The first row multiplies 1e300 by 1e300, and the second adds
    // 1e308 to a memory of 1e308. In the third, "#" writes the number back with its decimals,
    // "-5,00", so four backspaces are needed to leave the lone minus.
    const Row rows[] = {
        {"overflow of an operator", U"2+", "1E300", U"*", 7, U'='},
        {"overflow of the memory", U"", "1E308", U"", 1e308, U'D'},
        {"reading a lone minus", U"2+5#\b\b\b\b", nullptr, U"", 7, U'+'},
        {"tangent out of range", U"3+", "1E300", U"", 7, U'T'},
    };
    for (const Row &row : rows) {
        engine.ClearCalculator();
        Type(row.typed);
        if (row.paste) {
            ASSERT_TRUE(engine.Paste(row.paste)) << row.what;
        }
        Type(row.typedAfter);
        // Set after the typing and straight into the shared variable, so that the row's value is
        // what the failing key finds.
        memory = row.memory;
        const std::string display = engine.DisplayText();
        const double accumulator = engine.Accumulator();
        const char pending = engine.PendingOperator();
        char32_t failing = row.failing;
        EXPECT_THROW(engine.FormKeyPress(failing), VumoError) << row.what;
        EXPECT_EQ(engine.DisplayText(), display) << row.what;
        EXPECT_EQ(engine.Accumulator(), accumulator) << row.what;
        EXPECT_EQ(engine.PendingOperator(), pending) << row.what;
        EXPECT_EQ(memory, row.memory) << row.what;
    }
}

TEST_F(EngineTest, RateField)
{
    EXPECT_EQ(engine.EuroRateText(), "166,386");
    EXPECT_EQ(engine.ComEuroChange(9), "1936,27");
    EXPECT_EQ(rate, 1936.27);
    EXPECT_EQ(engine.ComEuroChange(-1), "1936,27"); // no item selected: nothing changes
    EXPECT_EQ(rate, 1936.27);

    // An empty result means that the text was accepted and the rate set. Otherwise the result is
    // the text to put back, formed from the rate still in force: "166.386" has the wrong decimal
    // separator and "1E400" is beyond a double, so both give "2,5".
    EXPECT_EQ(engine.ValEuroExit("2,5"), std::nullopt);
    EXPECT_EQ(rate, 2.5);
    EXPECT_EQ(engine.ValEuroExit("166.386"), std::optional<std::string>("2,5"));
    EXPECT_EQ(engine.ValEuroExit("1E400"), std::optional<std::string>("2,5"));
    EXPECT_EQ(engine.ValEuroExit("-0"), std::nullopt);
    EXPECT_EQ(rate, 0);
}

} // namespace
} // namespace morvane
