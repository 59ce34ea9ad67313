// Feeds arbitrary bytes as Vumoc.ini to the loader. After any load the settings
// must be usable, and saving then loading again must change nothing.
#include "core/settings.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Accepts an optional sign and digits whose value is in range, provided PrecisionFromLine reads
// the same value. "+7" can pass; "13" and "7 " cannot.
bool IsAcceptedPrecision(const std::string &line)
{
    std::size_t i = (!line.empty() && (line[0] == '+' || line[0] == '-')) ? 1 : 0;
    // The first test catches both an empty line and a lone sign.
    if (i == line.size() || line.find_first_not_of("0123456789", i) != std::string::npos)
        return false;
    // strtoll sets errno on overflow but does not clear it, so an old value would reject a good
    // line.
    errno = 0;
    long long value = std::strtoll(line.c_str(), nullptr, 10);
    return errno == 0 && value >= morvane::kMinDecimals && value <= morvane::kMaxDecimals
           && morvane::PrecisionFromLine(line) == value;
}

void Check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Global because an atexit handler takes no arguments.
std::string folder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

const std::string &SettingsPath()
{
    // Runs once per process, so all inputs of a run reuse one file.
    static const std::string path = [] {
        // Memory-backed when possible: every save syncs to disk, which would
        // otherwise cost most of the run.
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzz-settings-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        // folder was constructed before this registration, so at exit the handler runs before its
        // destructor.
        std::atexit(RemoveFolder);
        return folder + "/" + morvane::kSettingsFileName;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string &path = SettingsPath();
    for (char32_t separator : {U',', U'.'}) {
        // The input is written afresh for each separator, so both rounds start from the same
        // bytes.
        if (FILE *file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        morvane::Settings settings;
        morvane::LeerOpciones(settings, separator, path);
        const auto &lines = settings.OptionsList;
        Check(lines.size() >= 6, "at least six lines");
        Check(lines[0] == "0" || lines[0] == "1", "line 1 is 0 or 1");
        Check(settings.TrayEnabled == (lines[0] == "1"), "tray flag follows line 1");
        Check(IsAcceptedPrecision(lines[1]), "line 2 an integer from 0 to 12");
        Check(settings.EuroRate > 0, "rate above 0");
        Check(settings.PicturePath == lines[5], "picture path is line 6");

        morvane::GuardarOpciones(settings);
        // A new object, so nothing from the first load can hide a value lost in saving.
        morvane::Settings again;
        morvane::LeerOpciones(again, separator, path);
        Check(again.OptionsList == lines, "save and load give the same lines");
        // Exact equality: the saved text must read back as the very same double.
        Check(again.EuroRate == settings.EuroRate, "save and load give the same rate");
    }
    return 0;
}
