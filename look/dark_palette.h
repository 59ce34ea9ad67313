// A dark palette (Fusion's usual dark colours: window #353535, text white), to
// check and show the windows as a dark desktop theme draws them.
#pragma once

#include <QPalette>

namespace morvane {

QPalette DarkPalette();

} // namespace morvane
