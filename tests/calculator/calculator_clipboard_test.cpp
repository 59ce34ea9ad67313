// Copy puts the display text on the clipboard; paste shows a number from it
// as it is written and leaves the engine's state alone.
#include "calculator_fixture.h"

#include <QClipboard>
#include <QMimeData>

namespace morvane {
namespace {

using CalculatorClipboard = CalculatorFixture;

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

const PasteRow kPasteRows[] = {
    {"Plain", "12,5", "12,5"},
    {"BlanksKept", " 12,5 ", " 12,5 "},
    {"Exponent", "1E300", "1E300"},
    {"LongerThan22ShownWhole", "1234567890123456789012345", "1234567890123456789012345"},
    {"ThousandsSeparatorRefused", "1.234,5", "7"},
    {"WordRefused", "doce", "7"},
    {"LineBreakRefused", "12\n", "7"},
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
    EXPECT_TRUE(errorBoxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Calculator, PasteRowTest, ::testing::ValuesIn(kPasteRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CalculatorClipboard, NoTextOnTheClipboardDoesNothing)
{
    ShowActive();
    Type("7");
    auto *picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    Clipboard().setMimeData(picture);
    Click("BitPegar");
    EXPECT_EQ(Display(), "7");
}

TEST_F(CalculatorClipboard, EachPasteShowsTheClipboardAlone)
{
    ShowActive();
    Clipboard().setText("12");
    Click("BitPegar");
    Clipboard().setText("3");
    Click("BitPegar");
    EXPECT_EQ(Display(), "3");
}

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
    Type("+");
    EXPECT_EQ(Display(), "Error");
}

} // namespace
} // namespace morvane
