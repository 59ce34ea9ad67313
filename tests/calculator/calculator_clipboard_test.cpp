// Copy puts the display text on the clipboard; paste shows a number from it
// as it is written and leaves the engine's state alone.
#include "calculator_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>

namespace morvane {
namespace {

using CalculatorClipboard = CalculatorFixture;

// The application owns this one clipboard, so a text set by one test is still there in the next;
// each test here sets what it pastes.
QClipboard &Clipboard()
{
    return *QGuiApplication::clipboard();
}

TEST_F(CalculatorClipboard, CopyPutsTheDisplayTextEvenError)
{
    ShowActive();
    Type("5/0=");
    Click("BitCopiar");
    EXPECT_EQ(Clipboard().text(), "Error");
    EXPECT_EQ(Display(), "Error");
}

struct PasteRow {
    const char *name;
    const char *clipboard;
    const char *display; // after pasting onto "7"
};

// The pinned locale has "," as its decimal separator. Refused text leaves the "7" typed before the
// paste. One line break at the end is dropped, as "1234,5\r\n" gives "1234,5", but a second one,
// or one at the start or in the middle, refuses the whole text. Accepted text is not reformatted:
// the blanks around " 12,5 " stay and 25 digits are shown whole.
const PasteRow kPasteRows[] = {
    {"Plain", "12,5", "12,5"},
    {"BlanksKept", " 12,5 ", " 12,5 "},
    {"Exponent", "1E300", "1E300"},
    {"LongerThan22ShownWhole", "1234567890123456789012345", "1234567890123456789012345"},
    {"ThousandsSeparatorRefused", "1.234,5", "7"},
    {"WordRefused", "doce", "7"},
    {"OneTrailingLineBreakDropped", "1234,5\n", "1234,5"},
    {"OneTrailingCrLfDropped", "1234,5\r\n", "1234,5"},
    {"TwoTrailingLineBreaksRefused", "12\n\n", "7"},
    {"LeadingLineBreakRefused", "\n12", "7"},
    {"TwoLinesRefused", "12\r\n13", "7"},
    {"EmptyRefused", "", "7"},
};

class PasteRowTest : public CalculatorFixture, public ::testing::WithParamInterface<PasteRow> {};

TEST_P(PasteRowTest, ShowsANumberUnchangedAndIgnoresTheRest)
{
    ShowActive();
    Type("7");
    Clipboard().setText(QString::fromUtf8(GetParam().clipboard));
    Click("BitPegar");
    EXPECT_EQ(Display(), QString::fromUtf8(GetParam().display));
    // Refused text is ignored without a message.
    EXPECT_TRUE(errorBoxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Calculator, PasteRowTest, ::testing::ValuesIn(kPasteRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CalculatorClipboard, NoTextOnTheClipboardDoesNothing)
{
    ShowActive();
    Type("7");
    // The clipboard takes ownership of this object in setMimeData, so the test must not delete it.
    auto *picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    Clipboard().setMimeData(picture);
    Click("BitPegar");
    EXPECT_EQ(Display(), "7");
}

TEST_F(CalculatorClipboard, EachPasteShowsTheClipboardAlone)
{
    // The second paste replaces the first: the display ends at "3", not at "123".
    ShowActive();
    Clipboard().setText("12");
    Click("BitPegar");
    Clipboard().setText("3");
    Click("BitPegar");
    EXPECT_EQ(Display(), "3");
}

// A paste changes the shown text but not the entry state, so the state from before decides what
// the next digit does. In NewNumber the 4 replaces the pasted 12 and moves the engine to Editing;
// after the second paste of the same 12, the 4 is appended and gives 124.
TEST_F(CalculatorClipboard, ADigitAfterAPasteReplacesInNewNumberAndAppendsInEditing)
{
    ShowActive();
    Clipboard().setText("12");
    Click("BitPegar"); // a new window is in NewNumber
    Type("4");
    EXPECT_EQ(Display(), "4");

    Click("BitPegar"); // now Editing
    Type("4");
    EXPECT_EQ(Display(), "124");
}

TEST_F(CalculatorClipboard, APasteInTheErrorStateShowsTheNumberUntilTheNextKey)
{
    ShowActive();
    Type("5/0=");
    Clipboard().setText("8");
    Click("BitPegar");
    EXPECT_EQ(Display(), "8");
    EXPECT_EQ(calc->Engine().State(), EntryState::Error);
    // The engine is still in its error state under the pasted 8, so the operator does not start a
    // sum with it and the error text comes back.
    Type("+");
    EXPECT_EQ(Display(), "Error");
}

struct ShortcutRow {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool paste; // otherwise a copy
};

const ShortcutRow kShortcutRows[] = {
    {"CtrlC", Qt::Key_C, Qt::ControlModifier, false},
    {"CtrlInsert", Qt::Key_Insert, Qt::ControlModifier, false},
    {"CtrlV", Qt::Key_V, Qt::ControlModifier, true},
    {"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier, true},
};

class ShortcutRowTest : public CalculatorFixture, public ::testing::WithParamInterface<ShortcutRow> {};

// The keys do what the buttons do, wherever the focus is but in the rate field,
// and the letter of Ctrl+C or Ctrl+V reaches the calculator as no key.
TEST_P(ShortcutRowTest, ClipboardKeysCopyAndPasteAsTheButtonsDo)
{
    ShowActive();
    Type("42");
    // The line break tells the two texts apart: a paste drops it from the display but must leave
    // it on the clipboard, and a copy must replace the whole text with "42".
    Clipboard().setText(QStringLiteral("1234,5\r\n"));
    QTest::keyClick(QApplication::focusWidget(), GetParam().key, GetParam().modifiers);
    if (GetParam().paste) {
        EXPECT_EQ(Display(), "1234,5");
        EXPECT_EQ(Clipboard().text(), "1234,5\r\n");
    } else {
        // A plain C typed on the keyboard clears the display, so "42" also shows that the C of
        // Ctrl+C was not taken as that key.
        EXPECT_EQ(Display(), "42");
        EXPECT_EQ(Clipboard().text(), "42");
    }
    EXPECT_EQ(calc->Engine().State(), EntryState::Editing);

    calc->ComEuro->setFocus(); // from another control, as from the "=" button
    // Typed while the currency list has the focus, and still reaches the calculator: the display
    // now shows 3. The clipboard then gets 8, so a paste must leave 8 in both places and a copy
    // must leave 3 in both.
    Type("+3");
    Clipboard().setText(QStringLiteral("8"));
    QTest::keyClick(calc->ComEuro, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(Display(), GetParam().paste ? "8" : "3");
    EXPECT_EQ(Clipboard().text(), GetParam().paste ? "8" : "3");
    EXPECT_TRUE(errorBoxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Calculator, ShortcutRowTest, ::testing::ValuesIn(kShortcutRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CalculatorClipboard, TheRateFieldKeepsTheClipboardKeysForItsOwnText)
{
    ShowActive();
    Type("7");
    calc->ValEuro->setFocus();
    // Selected so that the paste replaces the old rate instead of being inserted into it.
    calc->ValEuro->selectAll();
    Clipboard().setText(QStringLiteral("200"));
    ASSERT_EQ(QApplication::focusWidget(), calc->ValEuro);
    QTest::keyClick(calc->ValEuro, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(calc->ValEuro->text(), "200");
    // A paste taken by the calculator as well would show 200 here.
    EXPECT_EQ(Display(), "7");
}

} // namespace
} // namespace morvane
