// Results are computed in long double (64-bit significand) and rounded to a
// double; a value beyond the range of a double is an overflow error.
#pragma once

#include "core/errors.h"

#include <cmath>

namespace morvane {

inline double CheckedDouble(long double value)
{
    const double rounded = static_cast<double>(value);
    if (std::isnan(rounded))
        throw InvalidOperationError();
    if (std::isinf(rounded))
        throw OverflowError();
    return rounded;
}

} // namespace morvane
