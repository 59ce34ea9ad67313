// Whether a painter's transform moves pixels by whole device pixels only.
#pragma once

#include <QTransform>

#include <cmath>

namespace morvane {

// True for no transform or a translation by whole pixels: then each logical
// pixel lands on exactly one device pixel.
inline bool IsWholePixelTranslation(const QTransform &transform)
{
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

} // namespace morvane
