/*
 * Encodes, counts and decodes UTF-8 without reporting errors: when decoding, a byte that starts no
 * complete sequence comes out as a character of its own.
 */
#include "core/utf8.h"

namespace morvane {

std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::size_t Utf8Length(const std::string &text)
{
    // Continuation bytes have 10 as their top bits and are skipped, so a sequence counts once, by
    // its lead.
    std::size_t n = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80)
            ++n;
    return n;
}

std::u32string Utf8Decode(const std::string &text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead's payload bits. E2 82 AC has extra 2 and mask 0x0F: 0x2, then
        // 0x82, then 0x20AC.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        std::size_t j = i + 1;
        for (int k = 0; k < extra && j < text.size()
                        && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80; ++k, ++j)
            c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        if (j != i + 1 + static_cast<std::size_t>(extra)) {
            c = lead; // truncated sequence
            // Steps over the lead alone, so the bytes after it are decoded afresh.
            j = i + 1;
        }
        out += c;
        i = j;
    }
    return out;
}

} // namespace morvane
