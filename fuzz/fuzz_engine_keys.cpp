// Random keys, clicks, pastes and rate changes into one calculator. Checks
// that nothing crashes and that failures leave the engine as they should.
#include "core/calculator_engine.h"
#include "core/engine_buttons.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "core/utf8.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Unlike assert, this still aborts when NDEBUG is defined.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Plays the window's part for the engine and keeps what it is told, so that the main loop can
// compare it with the engine's own state.
class RecordingHost : public morvane::CalculatorHost {
public:
    void DisplayChanged(const std::string &text) override { shown = text; }
    void Beep() override { ++beeps; }
    int SliderPosition() const override { return slider; }
    void StorePrecision(int decimals) override
    {
        stored = decimals;
        ++stores;
    }
    void OpenHelp() override {}
    void OpenMonthly() override {}
    void OpenAnnual() override {}

    std::string shown = "0";
    int beeps = 0;
    int slider = 2;
    int stored = 2;
    int stores = 0;
};

// Every key of the button and window tables, letters in both cases, and
// keys that press nothing or depend on the separator.
std::u32string TypedKeys()
{
    // Backspace is listed twice, so it is drawn more often than a key listed once.
    std::u32string keys = U"\b\b,x \u066B";
    auto add = [&keys](char32_t key) {
        keys += key;
        if (key >= U'A' && key <= U'Z')
            keys += key - U'A' + U'a';
    };
    for (const morvane::EngineButton &button : morvane::kEngineButtons)
        add(button.key);
    for (const morvane::WindowKey &windowKey : morvane::kWindowKeys)
        add(windowKey.key);
    return keys;
}

const std::u32string kKeys = TypedKeys();
// Used for pastes and for the rate field. 1E300 times itself overflows a double, 1E-320 lies below
// the normal range, and decimals come with a comma and with a point.
const char *const kTexts[] = {"1E300", "-1E300", "1E308", "1,5", "1.5", "Error", "-", "0",
                              "123456789012345678901234", "4,94065645841247E-324", "1E-320",
                              " 7 ", "166,386", "0,787564", "1E18", "2147483648E2"};

// Key must stay first: the main loop casts 1 to 6 to reach the other actions, Slider to Clear.
enum class Action { Key, Slider, Paste, Function, Currency, Rate, Clear };

// Reads the input byte by byte. Past the end Next gives 0, so an action cut short by the end of
// the input still completes.
struct Cursor {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t pos = 0;
    std::uint8_t Next() { return pos < size ? data[pos++] : 0; }
    bool More() const { return pos < size; }
    std::string Text()
    {
        // Bytes below 128 pick a fixed text: 20 gives 20 % 16 = 4, "1.5". From 128 up, the next
        // byte sets a length of 0 to 31 raw bytes, which need not be valid UTF-8.
        const std::uint8_t choice = Next();
        if (choice < 128)
            return kTexts[choice % (sizeof kTexts / sizeof kTexts[0])];
        std::string raw;
        for (int n = Next() % 32; n > 0 && More(); --n)
            raw += static_cast<char>(Next());
        return raw;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    Cursor in{data, size};
    const char32_t separators[] = {U',', U'.', U'\u066B'};
    const char32_t sep = separators[in.Next() % 3];

    RecordingHost host;
    double memory = 0;
    double rate = morvane::kDefaultEuroRate;
    morvane::CalculatorEngine engine(host, sep, memory, rate);
    engine.ClearCalculator();
    std::string lastPaste;

    while (in.More()) {
        const std::uint8_t b = in.Next();
        // Three quarters of the byte values press a key. The rest pick another action: 0xC0 is
        // 192, 192 % 6 = 0, so Slider; 0xC5 gives 1 + 5, Clear.
        Action action = b < 0xC0 ? Action::Key : static_cast<Action>(1 + b % 6);
        // Chosen for every action, so the checks below look at action before they trust key.
        char32_t key = kKeys[b % kKeys.size()];
        // A button of the window: a keypad key is checked as the key it types.
        const morvane::EngineButton *button = nullptr;
        if (action == Action::Function) {
            button = &morvane::kEngineButtons[in.Next() % morvane::kEngineButtons.size()];
            if (button->IsKeypadKey()) {
                action = Action::Key;
                key = button->key;
            }
        }
        // State before the action, copied so that the action cannot alter it; the checks after the
        // action compare against it.
        const std::string display = engine.DisplayText();
        const morvane::EntryState state = engine.State();
        const double accumulator = engine.Accumulator();
        const char pending = engine.PendingOperator();
        const double memoryBefore = memory;
        const int storesBefore = host.stores;
        const bool function = action == Action::Function;
        const bool clearsMemory = function && button->id == morvane::EngineButtonId::Mc;

        bool failed = false;
        bool convertError = false;
        try {
            switch (action) {
            case Action::Key:
                // A keypad button has become a Key action but keeps its button, so it is pressed
                // as a button and checked as a key.
                if (button)
                    morvane::PressEngineButton(engine, *button);
                else
                    engine.FormKeyPress(key);
                break;
            case Action::Slider: {
                const int position = in.Next() % 13;
                // PrecisionChange runs only when the position, 0 to 12, really changes.
                if (position != host.slider) {
                    host.slider = position;
                    engine.PrecisionChange();
                }
                break;
            }
            case Action::Paste: {
                const std::string text = in.Text();
                if (engine.Paste(text))
                    lastPaste = text;
                break;
            }
            case Action::Function:
                morvane::PressEngineButton(engine, *button);
                break;
            case Action::Currency:
                // Gives -1 to 11, so a negative index is tried too.
                engine.ComEuroChange(in.Next() % 13 - 1);
                break;
            case Action::Rate:
                engine.ValEuroExit(in.Text());
                break;
            case Action::Clear:
                engine.ClearCalculator();
                break;
            }
        } catch (const morvane::ConvertError &) {
            failed = convertError = true;
        } catch (const morvane::VumoError &) {
            failed = true;
        }

        const std::string &now = engine.DisplayText();
        // Holds after failures too: a change of the display that is not reported to the host is
        // caught here.
        Check(host.shown == now);
        // A paste may exceed the display limit, so the last accepted paste is exempt.
        Check(morvane::Utf8Length(now) <= morvane::CalculatorEngine::kMaxDisplayLength
              || now == lastPaste);
        Check(std::isfinite(engine.Accumulator()) && std::isfinite(memory) && std::isfinite(rate));

        const char32_t upper = morvane::UpperCaseKey(key);
        const bool operatorKey = action == Action::Key
                                 && (upper == U'+' || upper == U'-' || upper == U'*' || upper == U'/'
                                     || upper == U'%' || upper == U'=');
        if (failed) {
            // A failure never reaches the point where the operation is stored.
            Check(engine.Accumulator() == accumulator && engine.PendingOperator() == pending);
            // An operator key that fails must also leave the display and the memory as they were.
            if (operatorKey)
                Check(now == display && memory == memoryBefore);
            if (!function && action != Action::Key && action != Action::Slider)
                std::abort(); // pastes, the currency list, the rate field and "C" never fail
            // A conversion failure must come before the new precision is stored; other failures
            // may come after it.
            if (action == Action::Slider && convertError)
                Check(host.stores == storesBefore);
            // Mc and the E key clear the memory, so only they may change it when a conversion
            // fails.
            if (convertError && !clearsMemory
                && !(action == Action::Key && upper == U'E'))
                Check(memory == memoryBefore);
        } else if (operatorKey && state != morvane::EntryState::Error) {
            // The accumulator holds the value shown, or the division failed.
            if (engine.State() == morvane::EntryState::Error) {
                // pending is the operator from before this key: with 5 / 0 and then =, it is '/'.
                // No other operator may lead to the error state without an exception.
                Check(pending == '/');
                Check(now == morvane::CalculatorEngine::kErrorText);
            } else {
                Check(engine.State() == morvane::EntryState::NewNumber);
                Check(engine.PendingOperator() == static_cast<char>(upper));
                // The accumulator must equal the number as displayed, not a more precise value
                // behind it. With + pending and 3 shown, pressing * must leave * pending and the
                // accumulator equal to the new display.
                Check(engine.Accumulator() == morvane::ReadNumberText(now, sep));
            }
        }
        // In the error state, of the keys read by state only "C" does anything.
        if (action == Action::Key && state == morvane::EntryState::Error && !failed) {
            // Function and window keys are handled whatever the state, so they are left out of
            // this check.
            const bool everyState =
                morvane::FunctionButtonForKey(upper) || morvane::WindowKeyFor(upper);
            if (!everyState && upper != U'C') {
                Check(engine.State() == morvane::EntryState::Error);
                Check(now == morvane::CalculatorEngine::kErrorText);
                Check(engine.Accumulator() == accumulator && engine.PendingOperator() == pending);
            }
        }
    }
    return 0;
}
