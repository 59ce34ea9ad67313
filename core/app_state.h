// Program-wide state, one instance for the run, handed by reference to the
// windows that read or change it (tests make their own).
#pragma once

#include "core/locale_data.h"
#include "core/settings.h"
#include "core/time_source.h"

#include <cstdint>

namespace morvane {

struct AppState {
    Settings settings; // OptionsList, OptionsPath, TrayEnabled, clock flags, EuroRate, PicturePath
    LocaleData locale;
    TimeSource clock; // today's date and the time, for every window and control
    double MemoryValue = 0;
    // False on a desktop without a notification area: closing the calculator
    // then ends the program as with the tray not in use (line 1 is kept).
    bool TrayAvailable = true;
    // The date a calculator window read when it last painted.
    std::uint16_t TodayYear = 0;
    std::uint16_t TodayMonth = 0;
    std::uint16_t TodayDay = 0;
};

} // namespace morvane
