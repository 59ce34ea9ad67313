// The settings file Vumoc.ini: six lines, CR LF, loaded once at start into
// OptionsList, changed line by line in memory and written back whole.
#pragma once

#include <string>
#include <vector>

namespace morvane {

inline constexpr double kDefaultEuroRate = 166.386;
inline constexpr const char *kSettingsFileName = "Vumoc.ini";

// Indexes of OptionsList.
enum SettingsLine {
    kLineTray = 0,
    kLinePrecision = 1,
    kLineEuroRate = 2,
    kLineShowSeconds = 3,
    kLine24Hour = 4,
    kLinePicture = 5,
};

struct Settings {
    std::vector<std::string> OptionsList;
    std::string OptionsPath;
    bool TrayEnabled = true;
    bool ClockShowSeconds = true;
    bool Clock24Hour = true;
    double EuroRate = kDefaultEuroRate;
    std::string PicturePath;
};

// Resolves `fileName` against the current working directory into OptionsPath,
// reads and checks the file, repairing in memory what it can; a file that
// cannot be used is replaced by the defaults, written at once. Only that write
// can throw (FileCreateError, StreamWriteError), and then the settings already
// hold the defaults in memory.
void LeerOpciones(Settings &settings, char32_t separator,
                  const std::string &fileName = kSettingsFileName);

// Writes the whole OptionsList to OptionsPath, each line ending in CR LF.
// A failed write leaves the old file whole.
void GuardarOpciones(const Settings &settings);

// The precision slider holds values beyond 0 and 12 at the nearer end; a line
// that is no integer (an optional sign and digits) gives the default, 2.
int PrecisionFromLine(const std::string &line);

} // namespace morvane
