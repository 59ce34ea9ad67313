// Text of the metafiles' 8-bit records, decoded by the charset of the font
// it is drawn with (a LOGFONT's lfCharSet).
#pragma once

#include <QString>

#include <cstddef>

namespace morvane {

QString DecodeAnsiText(const unsigned char *bytes, std::size_t count, unsigned charset);

} // namespace morvane
