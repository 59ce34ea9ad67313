/*
 * Works out the size at which a picture shows in a view, and the transform from whole-picture
 * pixels to it.
 */
#include "pictures/picture_view.h"

#include <algorithm>
#include <cmath>

namespace morvane {

QSize PictureView::shownSize(QSize full, QTransform &fullToShown) const
{
    fullToShown = QTransform();
    // An empty box sets no limit: full size, identity mapping.
    if (fit == kWhole || box.isEmpty())
        return full;
    if (fit == kCentreCut) {
        // The offset the panel centres with: (box - picture) / 2, rounded toward zero.
        const int left = full.width() > box.width() ? -((box.width() - full.width()) / 2) : 0;
        const int top = full.height() > box.height() ? -((box.height() - full.height()) / 2) : 0;
        // 101 pixels in a box of 50: (50 - 101) / 2 is -25, so 25 are cut on the left, 26 on the
        // right.
        fullToShown = QTransform::fromTranslate(-left, -top);
        return full.boundedTo(box);
    }
    const double scale = std::min({1.0, double(box.width()) / full.width(), double(box.height()) / full.height()});
    const QSize shown(std::max(1, int(std::lround(full.width() * scale))),
                      std::max(1, int(std::lround(full.height() * scale))));
    // Taken from the rounded size, so each axis fills exactly: 2000 x 4 in 100 x 100 shows as 100
    // x 1, scaled by 0.05 and 0.25.
    fullToShown = QTransform::fromScale(double(shown.width()) / full.width(), double(shown.height()) / full.height());
    return shown;
}

} // namespace morvane
