// Readers for the EMF records of drawing state that carry more than a few
// numbers: extended pens, clipping regions, text runs. Every read goes
// through ByteView, after libuemf has checked the record.
#pragma once

#include "pictures/byte_view.h"
#include "pictures/metafile_canvas.h"

#include <QRectF>

#include <vector>

namespace morvane {

// EMR_EXTCREATEPEN's pen, with its own dash pattern.
GdiPen EmfExtendedPen(const ByteView &r);
// EMR_EXTSELECTCLIPRGN's rectangles, in device units.
std::vector<QRectF> EmfClipRegion(const ByteView &r);
// EMR_EXTTEXTOUTA (wide false) and EMR_EXTTEXTOUTW; charset decodes the 8-bit text.
TextRun EmfTextRun(const ByteView &r, bool wide, unsigned charset);
// A RECTL at offset: its right and bottom edges are outside it.
QRectF EmfRect(const ByteView &r, std::size_t at);

} // namespace morvane
