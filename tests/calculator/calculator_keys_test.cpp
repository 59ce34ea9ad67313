// Buttons and typed keys reach the engine once each, and the focus rules
// decide what Enter presses and when a typed rate takes effect.
#include "calculator_fixture.h"

#include "calculator/calculator_layout.h"
#include "core/engine_buttons.h"
#include "tests/heard_notices.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

namespace morvane {
namespace {

// Gives the object name of the keypad button for a typed character, so that one string of keys can
// be both clicked and typed. The result goes straight to Click, which needs a real name: a
// character used in kKeyRows must have a case here, as any other gives nullptr.
const char *KeypadButtonFor(QChar key)
{
    switch (key.unicode()) {
    case '0': return "Button0";
    case '1': return "Button1";
    case '2': return "Button2";
    case '3': return "Button3";
    case '4': return "Button4";
    case '5': return "Button5";
    case '6': return "Button6";
    case '7': return "Button7";
    case '8': return "Button8";
    case '9': return "Button9";
    case ',': return "ButtonComma";
    case '=': return "ButtonEq";
    case '%': return "Porc";
    case '-': return "ButtonSub";
    case '*': return "ButtonMult";
    case '/': return "ButtonDiv";
    case 'C': return "ButtonC";
    case '+': return "ButtonAdd";
    case '#': return "ButtonSign";
    }
    return nullptr;
}

struct KeyRow {
    const char *name;
    const char *keys;
    const char *display;
};

// Results have two decimals, from the "2" in the fixture's options, while digits being typed are
// shown as they are. There is no operator precedence: 2+3*4= is (2 + 3) * 4 = 20,00. A comma right
// after an operator goes on from the number still shown, so 5+,3= is 5 + 5,3 = 10,30. After a
// division by zero a digit is ignored and C brings back 0.
const KeyRow kKeyRows[] = {
    {"Digit", "7", "7"},
    {"RepeatedDigitOnce", "77", "77"},
    {"LeadingZeros", "005", "5"},
    {"LeftToRight", "2+3*4=", "20,00"},
    {"Percent", "200%15=", "30,00"},
    {"DecimalAfterOperator", "5+,3=", "10,30"},
    {"SignChange", "5#", "-5,00"},
    {"DivisionByZero", "5/0=7", "Error"},
    {"ClearLeavesError", "5/0=C", "0"},
};

class KeyRowTest : public CalculatorFixture, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(KeyRowTest, KeypadClicksAndTypedKeysGiveTheSameDisplay)
{
    ShowActive();
    for (QChar key : QString::fromLatin1(GetParam().keys))
        Click(KeypadButtonFor(key));
    EXPECT_EQ(Display(), QString::fromUtf8(GetParam().display)) << "clicked";

    // Starts the typed round from 0, even when the clicked round ended in the error state.
    Click("ButtonC");
    Type(QString::fromLatin1(GetParam().keys));
    EXPECT_EQ(Display(), QString::fromUtf8(GetParam().display)) << "typed";
    EXPECT_TRUE(errorBoxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Calculator, KeyRowTest, ::testing::ValuesIn(kKeyRows),
                         [](const auto &info) { return std::string(info.param.name); });

using CalculatorKeys = CalculatorFixture;

TEST_F(CalculatorKeys, KeypadButtonsCarryTheirKeyCodeAndOnlyPorcIsATabStop)
{
    for (QAbstractButton *button : calc->MainPanel->findChildren<QPushButton *>()) {
        // The Tag property holds the key code and exists on keypad keys alone, so it tells them
        // from the function buttons.
        if (!button->property("Tag").isValid())
            continue; // a function button
        const QString name = button->objectName();
        EXPECT_EQ(button->focusPolicy(), name == "Porc" ? Qt::StrongFocus : Qt::ClickFocus) << name.toStdString();
    }
    // The key code is '.' although the button shows the locale's ",".
    EXPECT_EQ(Control("ButtonComma")->property("Tag").toInt(), '.');
    EXPECT_EQ(Control("ButtonComma")->text(), ",");
    // A click never gives a picture button the focus; Tab does.
    for (const char *name : {"Raiz", "BEuro", "BPeseta", "SpeedButton1", "SpeedButton2"})
        EXPECT_EQ(Control(name)->focusPolicy(), Qt::TabFocus) << name;
}

// The window builds a button for each row of the engine's table, keypad keys
// with the table's key code as their Tag.
TEST_F(CalculatorKeys, EveryEngineButtonIsBuiltWithItsKind)
{
    for (const EngineButton &row : kEngineButtons) {
        QAbstractButton *button = Control(row.name);
        // An assertion, because the lines below use the pointer.
        ASSERT_NE(button, nullptr) << row.name;
        EXPECT_EQ(button->property("Tag").isValid(), row.IsKeypadKey()) << row.name;
        if (row.IsKeypadKey()) {
            EXPECT_EQ(button->property("Tag").toInt(), static_cast<int>(row.key)) << row.name;
        }
    }
}

// The layout check refuses tables that leave out, repeat or misplace a button.
constexpr auto kKeypadWithARepeat = [] {
    // Overwriting one id makes one button appear twice and leaves another one out, while the table
    // keeps its length; a check that merely counted rows would accept it.
    auto keys = kKeypadKeys;
    keys[1].id = keys[0].id;
    return keys;
}();
constexpr auto kKeypadWithAFunction = [] {
    // A function button in the keypad table: the check must look at the kind of each button as
    // well as its presence.
    auto keys = kKeypadKeys;
    keys[0].id = EngineButtonId::Raiz;
    return keys;
}();
constexpr auto kFunctionsWithAKeypadKey = [] {
    auto functions = kFunctionButtons;
    functions[0].id = EngineButtonId::Button7;
    return functions;
}();
// These are evaluated while compiling, so a layout check that accepts one of the bad tables stops
// the build before any test runs.
static_assert(!PlacesEveryEngineButtonOnce(kKeypadWithARepeat, kFunctionButtons));
static_assert(!PlacesEveryEngineButtonOnce(kKeypadWithAFunction, kFunctionButtons));
static_assert(!PlacesEveryEngineButtonOnce(kKeypadKeys, kFunctionsWithAKeypadKey));
static_assert(!PlacesEveryEngineButtonOnce(kKeypadKeys, std::array<FunctionButton, 0>{}));

// Removing the last remaining digit leaves "0", not an empty display: 123, 12, 1, 0.
TEST_F(CalculatorKeys, BackspaceRemovesOneCharacter)
{
    ShowActive();
    Type("123");
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Display(), "12");
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Display(), "0");
}

TEST_F(CalculatorKeys, AltCombinationsAreShortcutsNotKeys)
{
    ShowActive();
    Type("9");
    // Q without Alt is the square root, so 9 would become 3,00 if this reached the engine, and the
    // 1 after it would change the display too. The plain q at the end shows that the key does
    // work.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Display(), "9");
    Type("q");
    EXPECT_EQ(Display(), "3,00");
}

TEST_F(CalculatorKeys, EnterAfterAKeypadClickGivesEqualsEvenFromTheRateField)
{
    ShowActive();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(calc->ButtonEq));
    Click("Button2");
    Click("ButtonAdd");
    // Puts the focus in the rate field, where Enter presses nothing; the keypad click that follows
    // has to move it to "=" for Enter to finish 2+3.
    calc->ValEuro->setFocus();
    Click("Button3");
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(calc->ButtonEq));
    Press(Qt::Key_Return);
    EXPECT_EQ(Display(), "5,00");
}

TEST_F(CalculatorKeys, EnterInTheRateFieldOrTheCurrencyListPressesNothing)
{
    ShowActive();
    Type("2+3");
    calc->ValEuro->setFocus();
    // Return and the keypad's Enter are separate keys in Qt, so both are tried. If one of them
    // pressed "=", the display would show 5,00 instead of 3.
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter);
    calc->ComEuro->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(Display(), "3");
}

// The display is a tab stop for a screen reader to read it there; Enter on
// it gives "=" and hands the focus back to the "=" button, as a keypad click.
TEST_F(CalculatorKeys, EnterOnTheDisplayGivesEqualsAndTheFocusGoesBackToEquals)
{
    ShowActive();
    Type("2+3");
    calc->resultLabel->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(calc->resultLabel));
    Press(Qt::Key_Return);
    EXPECT_EQ(Display(), "5,00");
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(calc->ButtonEq));
    EXPECT_TRUE(calc->resultLabel->focusPolicy() & Qt::TabFocus);
}

// Wherever the focus is, a screen reader is told each new text of the display.
TEST_F(CalculatorKeys, EachNewTextOfTheDisplayIsToldToAScreenReader)
{
    ShowActive();
    // Created once the window is active and before the first key, so the first text heard is that
    // of the first digit.
    HeardNotices heard;
    Type("12+3");
    Press(Qt::Key_Return);
    ASSERT_FALSE(heard.texts.isEmpty());
    EXPECT_EQ(heard.texts.front(), "1");
    EXPECT_EQ(heard.texts.back(), "15,00");
    EXPECT_EQ(heard.texts.back(), Display());
}

TEST_F(CalculatorKeys, AFunctionButtonKeepsTheFocusAndEnterPressesItAgain)
{
    ShowActive();
    Type("5");
    Click("masm");
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("masm"));
    // Each press adds the displayed 5 to the memory, so 10 shows that Enter pressed the button
    // again; had it gone to "=", the memory would hold 5.
    Press(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(state.MemoryValue, 10.0);
}

TEST_F(CalculatorKeys, ADigitTypedInTheRateFieldReachesTheFieldAndTheDisplay)
{
    ShowActive();
    calc->ValEuro->setFocus();
    calc->ValEuro->selectAll();
    Type("7");
    EXPECT_EQ(calc->ValEuro->text(), "7");
    EXPECT_EQ(Display(), "7");
}

TEST_F(CalculatorKeys, ARateTakesEffectOnlyWhenTheFieldLosesTheFocus)
{
    ShowActive();
    calc->ValEuro->setFocus();
    calc->ValEuro->selectAll();
    // The digit goes to the display as well as to the field, so the conversion below starts from
    // 2: 2 * 166,386 = 332,772, shown as 332,77. At the new rate it would be 4,00.
    Type("2");
    Click("BPeseta"); // takes no focus: converts at the old rate
    EXPECT_EQ(Display(), "332,77");
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(calc->ValEuro));
    EXPECT_DOUBLE_EQ(state.settings.EuroRate, 166.386);

    // The field loses the focus before the button acts, so the rate is 2 by the time the 1 is
    // converted, which gives 2,00.
    Click("Button1"); // the keypad takes the focus, ending the typing
    EXPECT_DOUBLE_EQ(state.settings.EuroRate, 2.0);
    Click("BPeseta");
    EXPECT_EQ(Display(), "2,00");
}

TEST_F(CalculatorKeys, ARefusedRateIsReplacedAndSelected)
{
    ShowActive();
    calc->ValEuro->setFocus();
    calc->ValEuro->selectAll();
    // With "," as the decimal separator this text is refused, and leaving the field puts back the
    // rate in force.
    Type("166.386");
    Click("Button1");
    // Lets events queued by the change of focus run before the field's text and selection are
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(calc->ValEuro->text(), "166,386");
    EXPECT_EQ(calc->ValEuro->selectedText(), "166,386");
    EXPECT_TRUE(errorBoxes.isEmpty());
}

TEST_F(CalculatorKeys, TheCurrencyListStartsEmptyAndTheUsersChoiceSetsTheRate)
{
    EXPECT_EQ(calc->ComEuro->currentIndex(), -1);
    EXPECT_EQ(calc->ComEuro->count(), 12);
    EXPECT_EQ(calc->ValEuro->text(), "166,386");
    // Emitted by hand because QComboBox sends activated for a user's choice and not when the index
    // is set by code.
    emit calc->ComEuro->activated(9);
    EXPECT_EQ(calc->ValEuro->text(), "1936,27");
    EXPECT_DOUBLE_EQ(state.settings.EuroRate, 1936.27);
}

TEST_F(CalculatorKeys, TheOpenCurrencyListHasItems22PixelsHigh)
{
    ShowActive();
    calc->ComEuro->showPopup();
    QAbstractItemView *list = calc->ComEuro->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // The first and the last of the 12 items.
    for (int row : {0, 11})
        EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), 22) << row;
    calc->ComEuro->hidePopup();
}

TEST_F(CalculatorKeys, ThePrecisionSetByTheOpenerNeitherReformatsNorStores)
{
    EXPECT_EQ(calc->Precision->value(), 2);
    Click("Button5");
    // A marker that differs from both the old and the new precision, so that any write to the
    // stored option would show.
    state.settings.OptionsList[1] = "7";
    calc->SetPrecision(5);
    EXPECT_EQ(calc->Precision->value(), 5);
    EXPECT_EQ(Display(), "5");
    EXPECT_EQ(state.settings.OptionsList[1], "7");

    // Values outside the slider's range of 0 to 12 end at the nearer limit.
    calc->SetPrecision(40);
    EXPECT_EQ(calc->Precision->value(), 12);
    calc->SetPrecision(-3);
    EXPECT_EQ(calc->Precision->value(), 0);
}

TEST_F(CalculatorKeys, TheUsersSliderMoveReformatsStoresAndCompletes)
{
    ShowActive();
    Type("1/3=");
    // Unlike setValue, triggerAction goes through the slider's actionTriggered signal, as a user's
    // step does; SetPrecision stands for the change made by code.
    calc->Precision->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(calc->Precision->value(), 3);
    EXPECT_EQ(Display(), "0,330"); // the digits lost at 2 decimals stay lost
    EXPECT_EQ(state.settings.OptionsList[1], "3");

    // The slider also completes a pending operation: 2+3 becomes 5,00, with the two decimals the
    // step down has just set.
    Type("2+3");
    calc->Precision->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Display(), "5,00");
}

TEST_F(CalculatorKeys, EngineErrorsFromKeysReachTheErrorBox)
{
    ShowActive();
    Type("5/0=");
    // The square root reads the displayed text, and "Error" is no number, hence the message. The
    // division by zero before it opens no box, so the list holds this one text alone.
    Type("q");
    EXPECT_EQ(errorBoxes, QStringList{"'Error' is not a valid floating point value."});
    EXPECT_EQ(Display(), "Error");
}

// A real error box is a window of its own: it takes the focus while it is
// open, and the focus comes back to the calculator only later. The key that
// brought the box must not be handled a second time on its way up meanwhile.
TEST_F(CalculatorKeys, AKeyIsHandledOnceWhenItsErrorBoxTakesTheFocus)
{
    ShowActive();
    // 1E300 times itself is 1E600, far over the largest double of about 1,8E308, so "=" ends in an
    // overflow.
    QApplication::clipboard()->setText(QStringLiteral("1E300"));
    Click("BitPegar");
    Click("ButtonMult");
    ASSERT_EQ(QApplication::focusWidget(), calc->ButtonEq);

    // Replaces the fixture's sink with one that opens a real window while the key is still being
    // handled; TearDown clears it like the other.
    SetErrorBoxSinkForTests([this](const QString &text) {
        errorBoxes << text;
        QWidget box;
        auto *ok = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        ok->setFocus();
        box.hide(); // closed; the calculator is not active again yet
    });
    Type("=");
    // Joined with a bar so that a second handling of the key would show as a second message after
    // it.
    EXPECT_EQ(errorBoxes.join(QLatin1Char('|')).toStdString(), "Floating point overflow.");
    EXPECT_EQ(Display(), "1E300");
}

} // namespace
} // namespace morvane
