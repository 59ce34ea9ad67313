// The picture the picture panel shows until the user chooses one.
#pragma once

#include <QImage>

namespace morvane {

// 170 x 160 pixels, 256 colours, over compiled-in indices (made on the first call).
QImage BuiltinPicture();

} // namespace morvane
