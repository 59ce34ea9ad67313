// The records that draw a device-independent bitmap, in both metafile
// kinds. Only the raster operation that real files use for them, SRCCOPY,
// is played, and only bitmaps with their own colours (DIB_RGB_COLORS); the
// others are skipped, as is any bitmap that does not fit its record.
#pragma once

#include "pictures/byte_view.h"
#include "pictures/metafile_budget.h"
#include "pictures/metafile_canvas.h"

namespace morvane {

// EMR_BITBLT, EMR_STRETCHBLT, EMR_SETDIBITSTODEVICE, EMR_STRETCHDIBITS.
void PlayEmfBitBlt(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &record);
void PlayEmfStretchBlt(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &record);
void PlayEmfSetDiBitsToDevice(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &record);
void PlayEmfStretchDiBits(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &record);

// META_DIBBITBLT, META_DIBSTRETCHBLT, META_STRETCHDIB.
void PlayWmfDibBitBlt(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &record);
void PlayWmfDibStretchBlt(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &record);
void PlayWmfStretchDib(MetafileCanvas &canvas, MetafileBudget &budget, const ByteView &record);

} // namespace morvane
