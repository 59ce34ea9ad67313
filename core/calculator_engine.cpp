/*
 * Runs a calculator that keeps the current number as display text: operations read the text back,
 * compute, and write the result with the decimals set on the host's slider. Keys enter through
 * FormKeyPress, which hands function keys to their handlers and the rest to the entry methods. An
 * operator is only remembered when pressed; the next one applies it, with accumulator_ as the left
 * operand. Function handlers such as SinsClick end by passing "=", which settles a waiting
 * operator. In the error state the entry keys other than C are ignored.
 */
#include "core/calculator_engine.h"

#include "core/checked_float.h"
#include "core/engine_buttons.h"
#include "core/errors.h"
#include "core/euro_rates.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "core/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace morvane {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kRadiansPerDegree = kPi / 180.0L;
// The Pi key shows this short value, not pi itself.
constexpr double kPiKeyValue = 3.14159265;
// The sine and cosine of radian values this large are taken as 0.
constexpr double kTrigLimit = 9223372036854775808.0; // 2^63

// Degrees to radians at full precision, rounded to a double.
double Radians(double degrees)
{
    return static_cast<double>(degrees * kRadiansPerDegree);
}

} // namespace

CalculatorEngine::CalculatorEngine(CalculatorHost &host, char32_t separator, double &memoryValue,
                                   double &euroRate)
    : host_(host), separator_(separator), memory_(memoryValue), euroRate_(euroRate)
{
    memory_ = 0; // a new calculator starts with an empty memory
}

// Resets the entry and the waiting operator but leaves the memory and the euro rate alone. For the
// entry keys this is the way out of the error state.
void CalculatorEngine::ClearCalculator()
{
    state_ = EntryState::NewNumber;
    SetDisplayUnchecked("0");
    accumulator_ = 0;
    pending_ = 0;
}

void CalculatorEngine::FormKeyPress(char32_t &keyRef)
{
    char32_t key = UpperCaseKey(keyRef);

    // Function buttons' keys and the window keys act in every state.
    if (const EngineButton *button = FunctionButtonForKey(key)) {
        (this->*button->handler)();
        return;
    }
    if (const WindowKey *windowKey = WindowKeyFor(key)) {
        (host_.*windowKey->open)();
        return;
    }

    // The switch below knows the decimal key only as '.', so with a comma as separator both the
    // comma and the point reach DecimalKey.
    if (key == separator_)
        key = U'.';
    if (state_ != EntryState::Error || key == U'C') {
        switch (key) {
        case 8: Backspace(); break;
        case U'#': ChangeSign(); break;
        case U'%':
        case U'*':
        case U'+':
        case U'-':
        case U'/':
        case U'=': Operator(static_cast<char>(key)); break;
        case U'.': DecimalKey(); break;
        case U'C': ClearCalculator(); break;
        default:
            if (key >= U'0' && key <= U'9')
                Digit(static_cast<char>(key));
            break;
        }
    }
    // Operator only sets the state on a division by zero; the error text is written here, and
    // again after each ignored key.
    if (state_ == EntryState::Error)
        SetDisplay(kErrorText);
}

// Applies the operator that was waiting, then remembers this one. In 2 + 3 = the plus stores 2,
// and the equals sign computes 2 + 3, shows 5 and keeps it as the next left operand. With nothing
// waiting, or after "=", the displayed number is simply stored.
void CalculatorEngine::Operator(char key)
{
    if (pending_ == 0 || pending_ == '=') {
        state_ = EntryState::NewNumber;
    } else {
        const long double v = DisplayValue();
        const long double a = accumulator_;
        switch (pending_) {
        case '+': ShowNumber(CheckedDouble(a + v)); break;
        case '-': ShowNumber(CheckedDouble(a - v)); break;
        case '*': ShowNumber(CheckedDouble(a * v)); break;
        // 200 % 15 = gives 15 * 200 * 0.01 = 30, that is, 15 percent of 200.
        case '%': ShowNumber(CheckedDouble(v * a * 0.01L)); break;
        case '/':
            if (v == 0)
                state_ = EntryState::Error;
            else
                ShowNumber(CheckedDouble(a / v));
            break;
        default: break;
        }
    }
    if (state_ == EntryState::Error)
        return;
    state_ = EntryState::NewNumber;
    // Taken from the display, so later steps go on with the rounded number: with two decimals 1 /
    // 3 shows 0.33, and * 3 then gives 0.99.
    accumulator_ = DisplayValue();
    pending_ = key;
}

void CalculatorEngine::Digit(char key)
{
    std::string text = display_;
    // A lone 0 is replaced, so 0 followed by 5 shows 5 and not 05.
    if (state_ == EntryState::NewNumber || text == "0")
        text.clear();
    state_ = EntryState::Editing;
    SetDisplay(text + key);
}

void CalculatorEngine::DecimalKey()
{
    const std::string sep = Utf8(separator_);
    if (display_.find(sep) == std::string::npos)
        SetDisplay(display_ + sep);
    state_ = EntryState::Editing;
}

void CalculatorEngine::Backspace()
{
    if (display_.empty())
        return;
    // Remove the whole last character, which may be a multi-byte separator.
    std::size_t end = display_.size() - 1;
    // UTF-8 continuation bytes have the form 10xxxxxx; stepping back over them finds the
    // character's first byte, so no half character is left behind.
    while (end > 0 && (static_cast<unsigned char>(display_[end]) & 0xC0) == 0x80)
        --end;
    const std::string text = display_.substr(0, end);
    SetDisplay(text.empty() ? "0" : text);
    state_ = EntryState::Editing;
}

void CalculatorEngine::ChangeSign()
{
    ShowNumber(-DisplayValue());
}

// Settles a waiting operator with the number now displayed. In 8 * 4 followed by invsClick, the
// display first becomes 0.25 and the equals sign then multiplies it by 8, showing 2. In the error
// state it changes nothing.
void CalculatorEngine::PassEquals()
{
    FormKeyPress(U'=');
}

void CalculatorEngine::EnterError()
{
    state_ = EntryState::Error;
    SetDisplay(kErrorText);
}

void CalculatorEngine::RaizClick()
{
    const double v = DisplayValue();
    if (v < 0)
        EnterError();
    else
        ShowNumber(CheckedDouble(std::sqrt(static_cast<long double>(v))));
}

void CalculatorEngine::invsClick()
{
    const double v = DisplayValue();
    if (v == 0)
        EnterError();
    else
        ShowNumber(CheckedDouble(1.0L / v));
    PassEquals();
}

void CalculatorEngine::SinsClick()
{
    const double radians = Radians(DisplayValue());
    ShowNumber(std::fabs(radians) >= kTrigLimit
                   ? 0.0
                   : static_cast<double>(std::sin(static_cast<long double>(radians))));
    PassEquals();
}

void CalculatorEngine::cossClick()
{
    const double radians = Radians(DisplayValue());
    ShowNumber(std::fabs(radians) >= kTrigLimit
                   ? 0.0
                   : static_cast<double>(std::cos(static_cast<long double>(radians))));
    PassEquals();
}

void CalculatorEngine::TansClick()
{
    const double v = DisplayValue();
    // The tangent is refused at odd multiples of 90 degrees; the quarter turn
    // count must fit a 32-bit integer.
    const long double q = static_cast<long double>(v) / 90.0L;
    // The range is tested before the cast, as converting a value outside it to an integer is
    // undefined. Written as a negated condition, the test refuses NaN too.
    const long double cut = std::trunc(q);
    if (!(cut >= INT32_MIN && cut <= INT32_MAX))
        throw InvalidOperationError();
    const auto t = static_cast<std::int32_t>(cut);
    // 90 gives a quotient of exactly 1, which is odd and refused; 180 gives 2 and passes; 45 gives
    // 0.5, which is not whole. Comparing with != 0 also catches -90, where the remainder is -1.
    if (cut == q && t % 2 != 0) {
        EnterError();
        return;
    }
    ShowNumber(static_cast<double>(std::tan(static_cast<long double>(Radians(v)))));
    PassEquals();
}

void CalculatorEngine::PisClick()
{
    ShowNumber(kPiKeyValue);
    PassEquals();
}

void CalculatorEngine::mrClick()
{
    ShowNumber(memory_);
    PassEquals();
}

void CalculatorEngine::masmClick()
{
    const double v = DisplayValue();
    // The displayed number is added before the waiting operator is settled: 2 + 3 followed by this
    // key adds 3 to the memory, and the display then shows 5.
    memory_ = CheckedDouble(static_cast<long double>(v) + memory_);
    PassEquals();
}

void CalculatorEngine::MenosmClick()
{
    const double v = DisplayValue();
    memory_ = CheckedDouble(static_cast<long double>(memory_) - v);
    PassEquals();
}

void CalculatorEngine::McClick()
{
    memory_ = 0;
    PassEquals();
}

void CalculatorEngine::BEuroClick()
{
    const double v = DisplayValue();
    // Tested before anything is shown, so a zero rate leaves the display and the entry state as
    // they were.
    if (euroRate_ == 0) {
        if (v == 0)
            throw InvalidOperationError();
        throw ZeroDivideError();
    }
    ShowNumber(CheckedDouble(static_cast<long double>(v) / euroRate_));
    PassEquals();
}

void CalculatorEngine::BPesetaClick()
{
    const double v = DisplayValue();
    ShowNumber(CheckedDouble(static_cast<long double>(v) * euroRate_));
    PassEquals();
}

void CalculatorEngine::PrecisionChange()
{
    // The number is read from its own text, so decimals dropped by a lower setting do not come
    // back when the setting is raised again.
    ShowNumber(DisplayValue());
    host_.StorePrecision(std::clamp(host_.SliderPosition(), kMinDecimals, kMaxDecimals));
    PassEquals();
}

bool CalculatorEngine::Paste(const std::string &text)
{
    if (!IsNumberText(text, separator_))
        return false;
    SetDisplayUnchecked(text);
    return true;
}

std::string CalculatorEngine::ComEuroChange(int index)
{
    // An index outside the table, such as -1, keeps the rate and returns its text.
    if (index < 0 || index >= static_cast<int>(CurrencyRates.size()))
        return EuroRateText();
    const double rate = CurrencyRates[static_cast<std::size_t>(index)].rate;
    std::string text = GeneralNumberText(rate, separator_);
    euroRate_ = rate;
    return text;
}

std::optional<std::string> CalculatorEngine::ValEuroExit(const std::string &fieldText)
{
    try {
        // Text that cannot be read throws before the assignment, so the old rate stays and its
        // text is returned for the field. nullopt means the field's text was accepted.
        euroRate_ = ReadNumberText(fieldText, separator_);
        return std::nullopt;
    } catch (const ConvertError &) {
    } catch (const OverflowError &) {
    }
    return EuroRateText();
}

std::string CalculatorEngine::EuroRateText() const
{
    return GeneralNumberText(euroRate_, separator_);
}

void CalculatorEngine::ShowNumber(double x)
{
    SetDisplay(FixedNumberText(x, std::clamp(host_.SliderPosition(), kMinDecimals, kMaxDecimals), separator_));
}

void CalculatorEngine::SetDisplay(const std::string &text)
{
    // Counted in characters, not bytes, so a multi-byte separator takes one place. A text that is
    // too long is refused with a beep and the display keeps what it had.
    if (Utf8Length(text) > kMaxDisplayLength) {
        host_.Beep();
        return;
    }
    SetDisplayUnchecked(text);
}

void CalculatorEngine::SetDisplayUnchecked(const std::string &text)
{
    display_ = text;
    host_.DisplayChanged(display_);
}

double CalculatorEngine::DisplayValue() const
{
    return ReadNumberText(display_, separator_);
}

} // namespace morvane
