// Structural checks of BMP, ICO and GIF data before Qt decodes it: Qt's own
// readers accept truncated files and return black or partial pictures.
#pragma once

#include <cstddef>

namespace morvane {

// Largest picture, in pixels, that the program agrees to decode.
inline constexpr unsigned long long kMaxPicturePixels = 64ull * 1024 * 1024;

bool IsValidBitmap(const unsigned char *data, std::size_t size);
bool IsValidIcon(const unsigned char *data, std::size_t size);
// Header, logical screen and blocks up to the end of the first image's data.
bool IsValidGif(const unsigned char *data, std::size_t size);

} // namespace morvane
