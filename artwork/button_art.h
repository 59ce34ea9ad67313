// The pictures on the calculator's buttons, drawn in code as paths; their
// outlines and signs follow the button face so they read on light and dark
// themes.
#pragma once

#include <QIcon>

namespace morvane {

enum class ButtonArt {
    None,
    SquareRoot,
    NationalToEuro, // a coin, an arrow, the euro sign
    EuroToNational, // the euro sign, an arrow, a coin
    Options,        // an "i" in a circle
    KeyHelp,        // a keyboard key
    Copy,
    Paste,
};

QSize ButtonArtSize(ButtonArt picture);
// The same picture as an icon drawn when it is first shown, at the device
// pixel ratio of the screen it is shown on, for the palette's button face.
QIcon ButtonArtIcon(ButtonArt picture);

} // namespace morvane
