#include "core/number_text.h"

#include "core/checked_float.h"
#include "core/errors.h"
#include "core/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace morvane {

namespace {

// The significant digits of |x| and its decimal exponent E, so that
// |x| = 0.d1d2d3... x 10^E (10^(E-1) <= |x| < 10^E).
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The 18 most significant digits of |x|, rounded to nearest. printf works on
// the exact binary value, so a double converted to long double loses nothing.
DecimalDigits EighteenDigits(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(static_cast<long double>(x)));
    // The text is d<point>ddddddddddddddddde<sign>dd; the point follows the
    // C library's locale, so take the digits wherever they stand.
    DecimalDigits out;
    const char *p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            out.digits += *p;
    if (*p == 'e')
        out.exponent = std::atoi(p + 1) + 1;
    return out;
}

// Keeps the first `keep` digits, rounding half up on the next one. A carry
// through every kept digit (or a round-up with none kept) leaves "1" and
// raises the exponent. Trailing zeros are dropped.
void RoundHalfUp(DecimalDigits &d, int keep)
{
    if (keep < static_cast<int>(d.digits.size())) {
        const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
        d.digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i)
                d.digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++d.digits[static_cast<std::size_t>(i)];
            } else {
                d.digits = "1";
                ++d.exponent;
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

std::string NonFiniteText(double x)
{
    if (std::isnan(x))
        return "NAN";
    return x < 0 ? "-INF" : "INF";
}

std::string ZeroText(int decimals, const std::string &separator)
{
    std::string out = "0";
    if (decimals > 0)
        out += separator + std::string(static_cast<std::size_t>(decimals), '0');
    return out;
}

// "<first digit>[<sep><rest>]E<exponent>".
std::string ScientificText(bool negative, const DecimalDigits &d, const std::string &separator)
{
    std::string out = negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        out += separator + d.digits.substr(1);
    out += "E" + std::to_string(d.exponent - 1);
    return out;
}

// The digits before the point: "0" when E <= 0, else the first E digits,
// completed with zeros.
std::string WholePart(const DecimalDigits &d)
{
    if (d.exponent <= 0)
        return "0";
    const auto e = static_cast<std::size_t>(d.exponent);
    std::string whole = d.digits.substr(0, e);
    whole.resize(e, '0');
    return whole;
}

// The digits after the point: -E zeros when E < 0, then the digits not used
// by the whole part.
std::string FractionDigits(const DecimalDigits &d)
{
    if (d.exponent < 0)
        return std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
    const auto e = static_cast<std::size_t>(d.exponent);
    return e < d.digits.size() ? d.digits.substr(e) : std::string();
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

std::string FixedNumberText(double x, int decimals, char32_t separator)
{
    if (!std::isfinite(x))
        return NonFiniteText(x);
    decimals = std::clamp(decimals, 0, 12);
    const std::string sep = Utf8(separator);
    if (x == 0)
        return ZeroText(decimals, sep);

    DecimalDigits d = EighteenDigits(x);
    if (d.exponent + decimals < 0)
        return ZeroText(decimals, sep); // too small for the decimals: no sign either
    RoundHalfUp(d, std::min(d.exponent + decimals, 18));

    const bool negative = x < 0;
    if (d.exponent > 18)
        return ScientificText(negative, d, sep);

    std::string out = negative ? "-" : "";
    out += WholePart(d);
    if (decimals > 0) {
        std::string fraction = FractionDigits(d);
        fraction.resize(static_cast<std::size_t>(decimals), '0');
        out += sep + fraction;
    }
    return out;
}

std::string GeneralNumberText(double x, char32_t separator)
{
    if (!std::isfinite(x))
        return NonFiniteText(x);
    if (x == 0)
        return "0";
    const std::string sep = Utf8(separator);

    DecimalDigits d = EighteenDigits(x);
    RoundHalfUp(d, 15);

    const bool negative = x < 0;
    if (d.exponent > 15 || d.exponent < -3)
        return ScientificText(negative, d, sep);

    std::string out = negative ? "-" : "";
    out += WholePart(d);
    const std::string fraction = FractionDigits(d);
    if (d.exponent <= 0 || !fraction.empty())
        out += sep + fraction;
    return out;
}

double ReadNumberText(const std::string &text, char32_t separator)
{
    const std::u32string s = Utf8Decode(text);
    const std::size_t n = s.size();
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && s[i] == U' ')
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (s[i] == U'+' || s[i] == U'-'))
        negative = s[i++] == U'-';

    std::string whole, fraction;
    for (; i < n && IsDigit(s[i]); ++i)
        whole += static_cast<char>(s[i]);
    bool mantissa = !whole.empty();
    if (i < n && s[i] == separator) {
        mantissa = true;
        for (++i; i < n && IsDigit(s[i]); ++i)
            fraction += static_cast<char>(s[i]);
    }
    if (!mantissa)
        throw ConvertError(text);

    int exponent = 0;
    bool negativeExponent = false;
    if (i < n && (s[i] == U'E' || s[i] == U'e')) {
        ++i;
        if (i < n && (s[i] == U'+' || s[i] == U'-'))
            negativeExponent = s[i++] == U'-';
        for (; i < n && IsDigit(s[i]); ++i) {
            if (exponent >= 500)
                throw ConvertError(text);
            exponent = exponent * 10 + static_cast<int>(s[i] - U'0');
        }
    }
    skipBlanks();
    if (i != n)
        throw ConvertError(text);

    // A plain C-locale text, so that the library's reading is not swayed by
    // LC_NUMERIC; the leading and trailing zeros keep every part non-empty.
    std::string ascii = negative ? "-0" : "0";
    ascii += whole + "." + fraction + "0e" + (negativeExponent ? "-" : "") + std::to_string(exponent);
    const long double value = strtold_l(ascii.c_str(), nullptr, CLocale());
    if (std::isinf(value))
        throw ConvertError(text); // beyond even the wide format
    return CheckedDouble(value);
}

bool IsNumberText(const std::string &text, char32_t separator)
{
    try {
        ReadNumberText(text, separator);
        return true;
    } catch (const ConvertError &) {
        return false;
    } catch (const OverflowError &) {
        return false;
    }
}

} // namespace morvane
