#pragma once

#include "core/locale_data.h"

namespace morvane {

// The user's regional settings (QLocale::system()), read once at start.
LocaleData SystemLocaleData();

} // namespace morvane
