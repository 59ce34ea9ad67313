/*
 * Turns 8-bit text into a QString by its charset number. Symbol text keeps its byte values as
 * characters, a charset with a listed code page goes through Qt's decoder, and all the rest falls
 * through to the Windows-1252 table, which needs no codec.
 */
#include "pictures/ansi_text.h"

#include <QStringDecoder>

namespace morvane {

namespace {

constexpr unsigned kAnsiCharset = 0, kDefaultCharset = 1, kSymbolCharset = 2;

// Windows-1252 from 0x80 to 0x9F (elsewhere it is Latin-1); 0 where unused.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Byte 0x80 takes entry 0, U+20AC. Byte 0x81 has a 0 entry and so keeps its own value, U+0081:
// each byte yields exactly one character, and none is dropped.
QString Cp1252(const unsigned char *bytes, std::size_t count)
{
    QString text;
    text.reserve(int(count));
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char c = bytes[i];
        const char16_t high = c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : 0;
        text.append(QChar(high ? high : char16_t(c)));
    }
    return text;
}

// The code page of each other charset, for Qt's codecs.
const char *CodePage(unsigned charset)
{
    // A charset not listed here gives null, which sends the caller on to Windows-1252.
    switch (charset) {
    case 77: return "macintosh";
    case 128: return "Shift_JIS";
    case 129: return "windows-949";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    case 255: return "IBM437";
    default: return nullptr;
    }
}

} // namespace

QString DecodeAnsiText(const unsigned char *bytes, std::size_t count, unsigned charset)
{
    // A symbol font's glyphs sit at the byte values themselves.
    if (charset == kSymbolCharset)
        return QString::fromLatin1(reinterpret_cast<const char *>(bytes), qsizetype(count));
    if (charset != kAnsiCharset && charset != kDefaultCharset) {
        if (const char *codePage = CodePage(charset)) {
            // Which of these names Qt can decode depends on how it was built, so the decoder is
            // asked before use; an invalid one leaves the text to the fallback below.
            QStringDecoder decoder(codePage);
            if (decoder.isValid())
                return decoder.decode(QByteArrayView(bytes, qsizetype(count)));
        }
    }
    return Cp1252(bytes, count);
}

} // namespace morvane
