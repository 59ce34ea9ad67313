// The picture the picture panel shows until the user chooses one.
#pragma once

#include <QImage>

namespace morvane {

// 170 x 160 pixels, 256 colours: pictures/resources/builtin_picture.bmp,
// read on the first call.
QImage BuiltinPicture();

} // namespace morvane
