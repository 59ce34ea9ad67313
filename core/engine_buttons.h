// The calculator's buttons that drive the engine, by name: the nineteen keypad
// keys pass their key code (the button's Tag) to the key handler, the function
// buttons call their own handler. The window, morvane-keys and the key fuzzer
// all press buttons through this table, so a new button is one row here.
#pragma once

#include "core/calculator_engine.h"

#include <array>
#include <string_view>

namespace morvane {

struct EngineButton {
    const char *name;
    char tag;                            // a keypad key's code; 0 for a function button
    void (CalculatorEngine::*handler)(); // a function button's handler; null for a keypad key

    bool IsKeypadKey() const { return handler == nullptr; }
};

inline constexpr std::array<EngineButton, 31> kEngineButtons{{
    {"Button7", '7', nullptr},
    {"Button8", '8', nullptr},
    {"Button9", '9', nullptr},
    {"Button4", '4', nullptr},
    {"Button5", '5', nullptr},
    {"Button6", '6', nullptr},
    {"Button1", '1', nullptr},
    {"Button2", '2', nullptr},
    {"Button3", '3', nullptr},
    {"Button0", '0', nullptr},
    // The decimal key: "." stands for the locale's separator, whatever the caption.
    {"ButtonComma", '.', nullptr},
    {"ButtonEq", '=', nullptr},
    {"Porc", '%', nullptr},
    {"ButtonSub", '-', nullptr},
    {"ButtonMult", '*', nullptr},
    {"ButtonDiv", '/', nullptr},
    {"ButtonC", 'C', nullptr},
    {"ButtonAdd", '+', nullptr},
    {"ButtonSign", '#', nullptr},
    {"Menosm", 0, &CalculatorEngine::MenosmClick},
    {"masm", 0, &CalculatorEngine::masmClick},
    {"Mc", 0, &CalculatorEngine::McClick},
    {"mr", 0, &CalculatorEngine::mrClick},
    {"Raiz", 0, &CalculatorEngine::RaizClick},
    {"invs", 0, &CalculatorEngine::invsClick},
    {"Pis", 0, &CalculatorEngine::PisClick},
    {"Sins", 0, &CalculatorEngine::SinsClick},
    {"coss", 0, &CalculatorEngine::cossClick},
    {"Tans", 0, &CalculatorEngine::TansClick},
    {"BEuro", 0, &CalculatorEngine::BEuroClick},
    {"BPeseta", 0, &CalculatorEngine::BPesetaClick},
}};

// The row of that name, or null.
const EngineButton *FindEngineButton(std::string_view name);

// What a click on the button does to the engine: a keypad key is its key code
// typed, a function button runs its handler. Engine errors propagate.
void PressEngineButton(CalculatorEngine &engine, const EngineButton &button);

} // namespace morvane
