// The calculator window's button tables: each keypad and function button with
// its name, place, caption, key code or handler and tooltip.
#pragma once

#include "calculator/button_pictures.h"
#include "controls/etched_bevel.h"
#include "core/calculator_engine.h"

#include <array>

namespace morvane {

// A keypad button passes its tag, the key code, to the key handler.
struct KeypadKey {
    const char *name;
    int left, top, width, height;
    const char *caption; // UTF-8
    int tag;
    const char *tooltip; // empty: none
};

inline constexpr std::array<KeypadKey, 19> kKeypadKeys{{
    {"Button7", 12, 12, 42, 42, "7", '7', ""},
    {"Button8", 54, 12, 42, 42, "8", '8', ""},
    {"Button9", 96, 12, 42, 42, "9", '9', ""},
    {"Button4", 12, 54, 42, 42, "4", '4', ""},
    {"Button5", 54, 54, 42, 42, "5", '5', ""},
    {"Button6", 96, 54, 42, 42, "6", '6', ""},
    {"Button1", 12, 96, 42, 42, "1", '1', ""},
    {"Button2", 54, 96, 42, 42, "2", '2', ""},
    {"Button3", 96, 96, 42, 42, "3", '3', ""},
    {"Button0", 12, 138, 84, 42, "0", '0', ""},
    // The caption stays "," whatever the locale; the key code "." is the decimal key.
    {"ButtonComma", 96, 138, 42, 42, ",", '.', ""},
    {"ButtonEq", 12, 180, 176, 42, "=", '=', ""},
    {"Porc", 146, 12, 42, 42, "%", '%', ""},
    {"ButtonSub", 146, 54, 42, 42, "--", '-', ""},
    {"ButtonMult", 146, 96, 42, 42, "x", '*', ""},
    {"ButtonDiv", 146, 138, 42, 42, "/", '/', ""},
    {"ButtonC", 188, 12, 42, 42, "C", 'C', "Borrar"},
    {"ButtonAdd", 188, 54, 42, 126, "+", '+', ""},
    {"ButtonSign", 188, 180, 42, 42, "\u00b1", '#', ""},
}};

// The one keypad button that stays in the tab order.
inline constexpr const char *kTabStopKey = "Porc";

enum class ButtonParent { MainPanel, EuroPanel };

// Function buttons call their own engine handler. Picture buttons never take
// the focus; the others take and keep it.
struct FunctionButton {
    const char *name;
    ButtonParent parent;
    int left, top, width, height;
    const char *caption;
    ButtonPicture picture;
    const char *tooltip; // UTF-8
    void (CalculatorEngine::*handler)();
};

inline const std::array<FunctionButton, 12> kFunctionButtons{{
    {"Menosm", ButtonParent::MainPanel, 256, 16, 58, 38, "-M", ButtonPicture::None,
     "Restar a la Memoria", &CalculatorEngine::MenosmClick},
    {"masm", ButtonParent::MainPanel, 314, 16, 58, 38, "+M", ButtonPicture::None,
     "Sumar a la Memoria", &CalculatorEngine::masmClick},
    {"Mc", ButtonParent::MainPanel, 256, 54, 58, 38, "MC", ButtonPicture::None, "Borrar Memoria",
     &CalculatorEngine::McClick},
    {"mr", ButtonParent::MainPanel, 314, 54, 58, 38, "MR", ButtonPicture::None,
     "Recordar Memoria", &CalculatorEngine::mrClick},
    {"Raiz", ButtonParent::MainPanel, 248, 104, 60, 39, "", ButtonPicture::SquareRoot,
     "Raiz Cuadrada", &CalculatorEngine::RaizClick},
    {"invs", ButtonParent::MainPanel, 248, 143, 60, 39, "1/X", ButtonPicture::None, "Inverso",
     &CalculatorEngine::invsClick},
    {"Pis", ButtonParent::MainPanel, 248, 182, 60, 39, "Pi", ButtonPicture::None, "Numero Pi",
     &CalculatorEngine::PisClick},
    {"Sins", ButtonParent::MainPanel, 308, 104, 72, 39, "Sin", ButtonPicture::None, "Seno",
     &CalculatorEngine::SinsClick},
    {"coss", ButtonParent::MainPanel, 308, 143, 72, 39, "Cos", ButtonPicture::None, "Coseno",
     &CalculatorEngine::cossClick},
    {"Tans", ButtonParent::MainPanel, 308, 182, 72, 39, "Tan", ButtonPicture::None, "Tangente",
     &CalculatorEngine::TansClick},
    {"BEuro", ButtonParent::EuroPanel, 6, 5, 40, 40, "", ButtonPicture::NationalToEuro,
     "Pesetas a Euros", &CalculatorEngine::BEuroClick},
    {"BPeseta", ButtonParent::EuroPanel, 6, 46, 40, 40, "", ButtonPicture::EuroToNational,
     "Euros a Pesetas", &CalculatorEngine::BPesetaClick},
}};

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
