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

// The picture at a device pixel ratio (its size times ratio in pixels).
QPixmap DrawButtonPicture(ButtonPicture picture, qreal ratio = 1.0);
QSize ButtonPictureSize(ButtonPicture picture);
// The same picture as an icon drawn when it is first shown, at the device
// pixel ratio of the screen it is shown on.
QIcon ButtonPictureIcon(ButtonPicture picture);

} // namespace morvane
