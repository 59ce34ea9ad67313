// The calculator's buttons that drive the engine, and the key typed for each:
// the nineteen keypad keys pass their key code (the button's Tag) to the key
// handler, the function buttons call their own handler and have a letter key
// of their own. The window places these rows by EngineButtonId, the engine's
// key handler looks typed keys up here, and morvane-keys and the key fuzzer
// press buttons through this table, so a new button is one row here.
#pragma once

#include "core/calculator_engine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvane {

// One enumerator per row of kEngineButtons, in its order; each is also the
// button's object name.
enum class EngineButtonId : std::uint8_t {
    Button7, Button8, Button9, Button4, Button5, Button6, Button1, Button2, Button3, Button0,
    ButtonComma, ButtonEq, Porc, ButtonSub, ButtonMult, ButtonDiv, ButtonC, ButtonAdd, ButtonSign,
    Menosm, masm, Mc, mr, Raiz, invs, Pis, Sins, coss, Tans, BEuro, BPeseta,
};

struct EngineButton {
    EngineButtonId id;
    const char *name;
    // The typed key that presses the button: a keypad key's code, which the
    // key handler reads by state, or a function button's key, upper case,
    // which runs its handler in every state.
    char32_t key;
    void (CalculatorEngine::*handler)(); // a function button's handler; null for a keypad key

    constexpr bool IsKeypadKey() const { return handler == nullptr; }
};

inline constexpr std::array<EngineButton, 31> kEngineButtons{{
    {EngineButtonId::Button7, "Button7", U'7', nullptr},
    {EngineButtonId::Button8, "Button8", U'8', nullptr},
    {EngineButtonId::Button9, "Button9", U'9', nullptr},
    {EngineButtonId::Button4, "Button4", U'4', nullptr},
    {EngineButtonId::Button5, "Button5", U'5', nullptr},
    {EngineButtonId::Button6, "Button6", U'6', nullptr},
    {EngineButtonId::Button1, "Button1", U'1', nullptr},
    {EngineButtonId::Button2, "Button2", U'2', nullptr},
    {EngineButtonId::Button3, "Button3", U'3', nullptr},
    {EngineButtonId::Button0, "Button0", U'0', nullptr},
    // The decimal key: "." stands for the locale's separator, whatever the caption.
    {EngineButtonId::ButtonComma, "ButtonComma", U'.', nullptr},
    {EngineButtonId::ButtonEq, "ButtonEq", U'=', nullptr},
    {EngineButtonId::Porc, "Porc", U'%', nullptr},
    {EngineButtonId::ButtonSub, "ButtonSub", U'-', nullptr},
    {EngineButtonId::ButtonMult, "ButtonMult", U'*', nullptr},
    {EngineButtonId::ButtonDiv, "ButtonDiv", U'/', nullptr},
    {EngineButtonId::ButtonC, "ButtonC", U'C', nullptr},
    {EngineButtonId::ButtonAdd, "ButtonAdd", U'+', nullptr},
    {EngineButtonId::ButtonSign, "ButtonSign", U'#', nullptr},
    {EngineButtonId::Menosm, "Menosm", U'F', &CalculatorEngine::MenosmClick},
    {EngineButtonId::masm, "masm", U'D', &CalculatorEngine::masmClick},
    {EngineButtonId::Mc, "Mc", U'E', &CalculatorEngine::McClick},
    {EngineButtonId::mr, "mr", U'R', &CalculatorEngine::mrClick},
    {EngineButtonId::Raiz, "Raiz", U'Q', &CalculatorEngine::RaizClick},
    {EngineButtonId::invs, "invs", U'V', &CalculatorEngine::invsClick},
    {EngineButtonId::Pis, "Pis", U'@', &CalculatorEngine::PisClick},
    {EngineButtonId::Sins, "Sins", U'I', &CalculatorEngine::SinsClick},
    {EngineButtonId::coss, "coss", U'O', &CalculatorEngine::cossClick},
    {EngineButtonId::Tans, "Tans", U'T', &CalculatorEngine::TansClick},
    // The euro sign converts national currency to euros: "E" clears the memory.
    {EngineButtonId::BEuro, "BEuro", U'\u20AC', &CalculatorEngine::BEuroClick},
    {EngineButtonId::BPeseta, "BPeseta", U'P', &CalculatorEngine::BPesetaClick},
}};

inline constexpr std::size_t kEngineButtonCount = kEngineButtons.size();

constexpr const EngineButton &EngineButtonRow(EngineButtonId id)
{
    return kEngineButtons[static_cast<std::size_t>(id)];
}

// Keys that open one of the program's other windows, in every state.
struct WindowKey {
    char32_t key;
    void (CalculatorHost::*open)();
};

inline constexpr std::array<WindowKey, 3> kWindowKeys{{
    {U'?', &CalculatorHost::OpenHelp},
    {U'M', &CalculatorHost::OpenMonthly},
    {U'A', &CalculatorHost::OpenAnnual},
}};

// Letter keys work in either case; the tables hold them upper case.
constexpr char32_t UpperCaseKey(char32_t key)
{
    return key >= U'a' && key <= U'z' ? key - U'a' + U'A' : key;
}

// The row of `rows` whose key is `key`, or null.
template <typename Row, std::size_t N>
constexpr const Row *RowOfKey(const std::array<Row, N> &rows, char32_t key)
{
    for (const Row &row : rows) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// The function button of an upper-case typed key, or null.
constexpr const EngineButton *FunctionButtonForKey(char32_t key)
{
    const EngineButton *button = RowOfKey(kEngineButtons, key);
    return button && !button->IsKeypadKey() ? button : nullptr;
}

// The window key of an upper-case typed key, or null.
constexpr const WindowKey *WindowKeyFor(char32_t key)
{
    return RowOfKey(kWindowKeys, key);
}

namespace engine_buttons_checks {

constexpr bool RowsFollowTheirIds()
{
    for (std::size_t i = 0; i < kEngineButtons.size(); ++i) {
        if (static_cast<std::size_t>(kEngineButtons[i].id) != i)
            return false;
    }
    return true;
}

// No key presses two things, and none is a lower-case letter, which the key
// handler never looks up.
constexpr bool KeysAreDistinctAndUpperCase()
{
    std::array<char32_t, kEngineButtons.size() + kWindowKeys.size()> keys{};
    std::size_t count = 0;
    for (const EngineButton &button : kEngineButtons)
        keys[count++] = button.key;
    for (const WindowKey &windowKey : kWindowKeys)
        keys[count++] = windowKey.key;
    for (std::size_t i = 0; i < count; ++i) {
        if (keys[i] == 0 || UpperCaseKey(keys[i]) != keys[i])
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (keys[i] == keys[j])
                return false;
        }
    }
    return true;
}

} // namespace engine_buttons_checks

static_assert(engine_buttons_checks::RowsFollowTheirIds(),
              "kEngineButtons rows must follow the order of EngineButtonId");
static_assert(engine_buttons_checks::KeysAreDistinctAndUpperCase(),
              "every typed key must be upper case and press one thing only");

// The row of that name, or null: for button names read as text (morvane-keys).
const EngineButton *FindEngineButton(std::string_view name);

// What a click on the button does to the engine: a keypad key is its key code
// typed, a function button runs its handler. Engine errors propagate.
void PressEngineButton(CalculatorEngine &engine, const EngineButton &button);

} // namespace morvane
