// libuemf's record checks for the metafile players, with the library loaded
// on the first metafile: most runs never show one, so start-up does not page it in.
#pragma once

#include <cstddef>

namespace morvane {

// An enhanced-metafile record whose inner sizes fit within the record.
bool EmfRecordSafe(const char *record);
// A Windows-metafile record that fits before limit.
bool WmfRecordSafe(const char *record, const char *limit);

} // namespace morvane
