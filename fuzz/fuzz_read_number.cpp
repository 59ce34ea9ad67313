// Reading number texts never crashes; what reads as a number is finite, and
// its general and fixed texts read back close to it.
#include "core/errors.h"
#include "core/number_text.h"
#include "core/utf8.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The largest value whose 15-digit general text still fits in a double.
constexpr double kGeneralLimit = 1.79769313486231e308;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the separator: itself when "," or ".", else by value.
    const char32_t separators[] = {U',', U'.', U'\u066B'};
    const char32_t sep = data[0] == ',' || data[0] == '.' ? data[0] : separators[data[0] % 3];
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);

    double value = 0;
    bool number = true;
    try {
        value = morvane::ReadNumberText(text, sep);
    } catch (const morvane::ConvertError &) {
        number = false;
    } catch (const morvane::OverflowError &) {
        number = false;
    }
    Check(morvane::IsNumberText(text, sep) == number);
    if (!number)
        return 0;
    Check(std::isfinite(value));

    if (std::fabs(value) <= kGeneralLimit) {
        const double back = morvane::ReadNumberText(morvane::GeneralNumberText(value, sep), sep);
        Check(std::fabs(back - value) <= std::fabs(value) * 1e-14 + DBL_TRUE_MIN);
    }

    for (int decimals = 0; decimals <= 12; ++decimals) {
        const std::string fixed = morvane::FixedNumberText(value, decimals, sep);
        const double back = morvane::ReadNumberText(fixed, sep);
        Check(std::fabs(back - value) <= 0.51 * std::pow(10.0, -decimals) + std::fabs(value) * 1e-15);
        // With two decimals every text that is not scientific fits the display.
        if (decimals == 2 && fixed.find('E') == std::string::npos)
            Check(morvane::Utf8Length(fixed) <= 22);
    }
    return 0;
}
