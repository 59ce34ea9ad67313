// The calculator's artwork, drawn in code so it needs no image files: the
// pictures on its buttons and the window icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace morvane {

enum class ButtonPicture {
    None,
    SquareRoot,
    NationalToEuro, // a coin, an arrow, the euro sign
    EuroToNational, // the euro sign, an arrow, a coin
    Options,        // an "i" in a circle
    KeyHelp,        // a keyboard key
    Copy,
    Paste,
};

QPixmap DrawButtonPicture(ButtonPicture picture);

// A small calculator.
QIcon CalculatorWindowIcon();

} // namespace morvane
