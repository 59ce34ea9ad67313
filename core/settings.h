// The settings file Vumoc.ini: six lines, CR LF, loaded once at start into
// OptionsList, changed line by line in memory and written back whole.
#pragma once

#include "core/euro_rates.h"

#include <string>
#include <vector>

namespace morvane {

inline constexpr const char *kSettingsFileName = "Vumoc.ini";

// The calculator shows 0 to 12 decimals: the precision slider's range and
// the integers line 2 accepts.
inline constexpr int kMinDecimals = 0;
inline constexpr int kMaxDecimals = 12;

// The peseta's rate, first in the currency list.
inline constexpr double kDefaultEuroRate = CurrencyRates[0].rate;

// Indexes of OptionsList.
enum SettingsLine {
    kLineTray = 0,
    kLinePrecision = 1,
    kLineEuroRate = 2,
    kLineShowSeconds = 3,
    kLine24Hour = 4,
    kLinePicture = 5,
};

// The defaults: what the settings hold before a load and after the defaults
// path, and what the fresh file's six lines say.
struct SettingsDefaults {
    bool trayEnabled;
    int decimals;
    double euroRate;
    bool clockShowSeconds;
    bool clock24Hour;
    const char *picturePath;
};
inline constexpr SettingsDefaults kSettingsDefaults{true, 2, kDefaultEuroRate, true, true, ""};

struct Settings {
    std::vector<std::string> OptionsList;
    std::string OptionsPath;
    bool TrayEnabled = kSettingsDefaults.trayEnabled;
    bool ClockShowSeconds = kSettingsDefaults.clockShowSeconds;
    bool Clock24Hour = kSettingsDefaults.clock24Hour;
    double EuroRate = kSettingsDefaults.euroRate;
    std::string PicturePath = kSettingsDefaults.picturePath;

    // Each changes a setting and its line together, in memory only; a list
    // too short for the line grows to it with empty lines.
    void SetPrecision(int decimals);               // line 2
    void SetClockShowSeconds(bool on);             // line 4 and ClockShowSeconds
    void SetClock24Hour(bool on);                  // line 5 and Clock24Hour
    void SetPicturePath(const std::string &path);  // line 6 and PicturePath
    // Line 3 from EuroRate, which the rate field changes without the line.
    void StoreEuroRate(char32_t separator);
};

// Resolves `fileName` against the current working directory into OptionsPath,
// reads and checks the file, repairing in memory what it can; a file that
// cannot be used is replaced by the defaults, written at once. Only that write
// can throw (FileCreateError, StreamWriteError), and then the settings already
// hold the defaults in memory.
void LeerOpciones(Settings &settings, char32_t separator,
                  const std::string &fileName = kSettingsFileName);

// Writes the whole OptionsList to OptionsPath, each line ending in CR LF.
// A file the user may not both read and write is never replaced
// (FileCreateError). A link is written through, to its target. The new file
// is written beside the old and renamed over it, so a failed save leaves the
// old file whole; only where the folder refuses a new file is the existing
// file rewritten in place.
void GuardarOpciones(const Settings &settings);

// The precision slider holds values beyond 0 and 12 at the nearer end; a line
// that is no integer (an optional sign and digits) gives the default, 2.
int PrecisionFromLine(const std::string &line);

} // namespace morvane
