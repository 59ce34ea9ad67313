// The calculator window's button tables: each keypad and function button with
// its name, place, caption, picture and tooltip. What a button does to the
// engine (key code or handler) is found by name in core/engine_buttons.h.
#pragma once

#include "artwork/button_pictures.h"
#include "controls/etched_bevel.h"

#include <array>

namespace morvane {

struct KeypadKey {
    const char *name;
    int left, top, width, height;
    const char *caption; // UTF-8
    const char *tooltip; // empty: none
};

inline constexpr std::array<KeypadKey, 19> kKeypadKeys{{
    {"Button7", 12, 12, 42, 42, "7", ""},
    {"Button8", 54, 12, 42, 42, "8", ""},
    {"Button9", 96, 12, 42, 42, "9", ""},
    {"Button4", 12, 54, 42, 42, "4", ""},
    {"Button5", 54, 54, 42, 42, "5", ""},
    {"Button6", 96, 54, 42, 42, "6", ""},
    {"Button1", 12, 96, 42, 42, "1", ""},
    {"Button2", 54, 96, 42, 42, "2", ""},
    {"Button3", 96, 96, 42, 42, "3", ""},
    {"Button0", 12, 138, 84, 42, "0", ""},
    // The caption stays "," whatever the locale.
    {"ButtonComma", 96, 138, 42, 42, ",", ""},
    {"ButtonEq", 12, 180, 176, 42, "=", ""},
    {"Porc", 146, 12, 42, 42, "%", ""},
    {"ButtonSub", 146, 54, 42, 42, "--", ""},
    {"ButtonMult", 146, 96, 42, 42, "x", ""},
    {"ButtonDiv", 146, 138, 42, 42, "/", ""},
    {"ButtonC", 188, 12, 42, 42, "C", "Borrar"},
    {"ButtonAdd", 188, 54, 42, 126, "+", ""},
    {"ButtonSign", 188, 180, 42, 42, "\u00b1", ""},
}};

// The one keypad button that stays in the tab order.
inline constexpr const char *kTabStopKey = "Porc";

enum class ButtonParent { MainPanel, EuroPanel };

// Function buttons. A click never gives a picture button the focus (Tab
// does); the others take and keep it.
struct FunctionButton {
    const char *name;
    ButtonParent parent;
    int left, top, width, height;
    const char *caption;
    ButtonPicture picture;
    const char *tooltip; // UTF-8
};

inline constexpr std::array<FunctionButton, 12> kFunctionButtons{{
    {"Menosm", ButtonParent::MainPanel, 256, 16, 58, 38, "-M", ButtonPicture::None,
     "Restar a la Memoria"},
    {"masm", ButtonParent::MainPanel, 314, 16, 58, 38, "+M", ButtonPicture::None,
     "Sumar a la Memoria"},
    {"Mc", ButtonParent::MainPanel, 256, 54, 58, 38, "MC", ButtonPicture::None, "Borrar Memoria"},
    {"mr", ButtonParent::MainPanel, 314, 54, 58, 38, "MR", ButtonPicture::None,
     "Recordar Memoria"},
    {"Raiz", ButtonParent::MainPanel, 248, 104, 60, 39, "", ButtonPicture::SquareRoot,
     "Raiz Cuadrada"},
    {"invs", ButtonParent::MainPanel, 248, 143, 60, 39, "1/X", ButtonPicture::None, "Inverso"},
    {"Pis", ButtonParent::MainPanel, 248, 182, 60, 39, "Pi", ButtonPicture::None, "Numero Pi"},
    {"Sins", ButtonParent::MainPanel, 308, 104, 72, 39, "Sin", ButtonPicture::None, "Seno"},
    {"coss", ButtonParent::MainPanel, 308, 143, 72, 39, "Cos", ButtonPicture::None, "Coseno"},
    {"Tans", ButtonParent::MainPanel, 308, 182, 72, 39, "Tan", ButtonPicture::None, "Tangente"},
    {"BEuro", ButtonParent::EuroPanel, 6, 5, 40, 40, "", ButtonPicture::NationalToEuro,
     "Pesetas a Euros"},
    {"BPeseta", ButtonParent::EuroPanel, 6, 46, 40, 40, "", ButtonPicture::EuroToNational,
     "Euros a Pesetas"},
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
