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
QSize ButtonPictureSize(ButtonPicture picture);
// The same picture as an icon drawn when it is first shown: a window is built
// and on screen without waiting for the fonts of the pictures' lettering.
QIcon ButtonPictureIcon(ButtonPicture picture);

} // namespace morvane
