// The calculator window's button tables: each keypad and function button with
// its place, caption, picture and tooltip. Each row names its engine button
// (core/engine_buttons.h) by id, which gives the object name and what the
// button does to the engine (key code or handler).
#pragma once

#include "artwork/button_art.h"
#include "core/engine_buttons.h"
#include "look/etched_bevel.h"

#include <array>
#include <cstddef>

namespace morvane {

struct KeypadKey {
    EngineButtonId id;
    int left, top, width, height;
    const char *caption; // UTF-8
    const char *tooltip; // empty: none
};

inline constexpr std::array<KeypadKey, 19> kKeypadKeys{{
    {EngineButtonId::Button7, 12, 12, 42, 42, "7", ""},
    {EngineButtonId::Button8, 54, 12, 42, 42, "8", ""},
    {EngineButtonId::Button9, 96, 12, 42, 42, "9", ""},
    {EngineButtonId::Button4, 12, 54, 42, 42, "4", ""},
    {EngineButtonId::Button5, 54, 54, 42, 42, "5", ""},
    {EngineButtonId::Button6, 96, 54, 42, 42, "6", ""},
    {EngineButtonId::Button1, 12, 96, 42, 42, "1", ""},
    {EngineButtonId::Button2, 54, 96, 42, 42, "2", ""},
    {EngineButtonId::Button3, 96, 96, 42, 42, "3", ""},
    {EngineButtonId::Button0, 12, 138, 84, 42, "0", ""},
    // The caption stays "," whatever the locale.
    {EngineButtonId::ButtonComma, 96, 138, 42, 42, ",", ""},
    {EngineButtonId::ButtonEq, 12, 180, 176, 42, "=", ""},
    {EngineButtonId::Porc, 146, 12, 42, 42, "%", ""},
    {EngineButtonId::ButtonSub, 146, 54, 42, 42, "--", ""},
    {EngineButtonId::ButtonMult, 146, 96, 42, 42, "x", ""},
    {EngineButtonId::ButtonDiv, 146, 138, 42, 42, "/", ""},
    {EngineButtonId::ButtonC, 188, 12, 42, 42, "C", "Borrar"},
    {EngineButtonId::ButtonAdd, 188, 54, 42, 126, "+", ""},
    {EngineButtonId::ButtonSign, 188, 180, 42, 42, "\u00b1", ""},
}};

// The one keypad button that stays in the tab order.
inline constexpr EngineButtonId kTabStopKey = EngineButtonId::Porc;

enum class ButtonParent { MainPanel, EuroPanel };

// Function buttons. A click never gives a picture button the focus (Tab
// does); the others take and keep it.
struct FunctionButton {
    EngineButtonId id;
    ButtonParent parent;
    int left, top, width, height;
    const char *caption;
    ButtonArt picture;
    const char *tooltip; // UTF-8
};

inline constexpr std::array<FunctionButton, 12> kFunctionButtons{{
    {EngineButtonId::Menosm, ButtonParent::MainPanel, 256, 16, 58, 38, "-M", ButtonArt::None,
     "Restar a la Memoria"},
    {EngineButtonId::masm, ButtonParent::MainPanel, 314, 16, 58, 38, "+M", ButtonArt::None,
     "Sumar a la Memoria"},
    {EngineButtonId::Mc, ButtonParent::MainPanel, 256, 54, 58, 38, "MC", ButtonArt::None, "Borrar Memoria"},
    {EngineButtonId::mr, ButtonParent::MainPanel, 314, 54, 58, 38, "MR", ButtonArt::None,
     "Recordar Memoria"},
    {EngineButtonId::Raiz, ButtonParent::MainPanel, 248, 104, 60, 39, "", ButtonArt::SquareRoot,
     "Raiz Cuadrada"},
    {EngineButtonId::invs, ButtonParent::MainPanel, 248, 143, 60, 39, "1/X", ButtonArt::None, "Inverso"},
    {EngineButtonId::Pis, ButtonParent::MainPanel, 248, 182, 60, 39, "Pi", ButtonArt::None, "Numero Pi"},
    {EngineButtonId::Sins, ButtonParent::MainPanel, 308, 104, 72, 39, "Sin", ButtonArt::None, "Seno"},
    {EngineButtonId::coss, ButtonParent::MainPanel, 308, 143, 72, 39, "Cos", ButtonArt::None, "Coseno"},
    {EngineButtonId::Tans, ButtonParent::MainPanel, 308, 182, 72, 39, "Tan", ButtonArt::None, "Tangente"},
    {EngineButtonId::BEuro, ButtonParent::EuroPanel, 6, 5, 40, 40, "", ButtonArt::NationalToEuro,
     "Pesetas a Euros"},
    {EngineButtonId::BPeseta, ButtonParent::EuroPanel, 6, 46, 40, 40, "", ButtonArt::EuroToNational,
     "Euros a Pesetas"},
}};

// True when the rows place every engine button exactly once, keypad keys in
// the keypad table and function buttons in the function table.
template <std::size_t KeypadRows, std::size_t FunctionRows>
constexpr bool PlacesEveryEngineButtonOnce(const std::array<KeypadKey, KeypadRows> &keypad,
                                           const std::array<FunctionButton, FunctionRows> &functions)
{
    std::array<int, kEngineButtonCount> placed{};
    for (const KeypadKey &key : keypad) {
        if (!EngineButtonRow(key.id).IsKeypadKey())
            return false;
        ++placed[static_cast<std::size_t>(key.id)];
    }
    for (const FunctionButton &function : functions) {
        if (EngineButtonRow(function.id).IsKeypadKey())
            return false;
        ++placed[static_cast<std::size_t>(function.id)];
    }
    for (int count : placed) {
        if (count != 1)
            return false;
    }
    return true;
}

static_assert(PlacesEveryEngineButtonOnce(kKeypadKeys, kFunctionButtons),
              "each engine button needs one row of its kind in the layout");

struct EtchPlace {
    EtchShape shape;
    Bevel cut;
    int left, top, width, height;
};

// Decorative lines of the keypad panel.
inline constexpr std::array<EtchPlace, 5> kKeypadBevels{{
    {EtchShape::Box, Bevel::Lowered, 252, 12, 124, 84},    // around the memory buttons
    {EtchShape::LeftLine, Bevel::Lowered, 237, 12, 4, 210},
    {EtchShape::LeftLine, Bevel::Lowered, 387, 10, 4, 210},
    {EtchShape::TopLine, Bevel::Lowered, 396, 119, 60, 4}, // between slider and euro buttons
    {EtchShape::LeftLine, Bevel::Raised, 141, 16, 2, 160}, // between digits and operators
}};

} // namespace morvane
