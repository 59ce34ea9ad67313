// The button pictures at device pixel ratio 1, compiled in: drawing them
// antialiased, with four fonts for their lettering, cost some 8 million
// instructions at each start.
#pragma once

#include "calculator/button_pictures.h"

#include <QPixmap>

namespace morvane {

// The compiled-in picture; a null pixmap for ButtonPicture::None. Other
// device pixel ratios are drawn (DrawButtonPicture) to stay sharp.
QPixmap CompiledButtonPicture(ButtonPicture picture);

} // namespace morvane
