// A C library locale whose decimal point is ",", compiled once into the build
// folder (the machine may have none installed). Returns the LOCPATH folder
// and the locale's name, or nothing when localedef is not available.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace morvane::test {

struct CommaLocale {
    std::string path; // for LOCPATH
    std::string name; // for LC_NUMERIC
};

inline std::optional<CommaLocale> MakeCommaLocale()
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(MORVANE_BINARY_DIR) / "test-locales";
    const std::string name = "de_DE.UTF-8";
    if (!fs::exists(root / name / "LC_NUMERIC")) {
        // Build aside and rename, so that tests running side by side never
        // see a half-written locale.
        const fs::path scratch = root / ("scratch." + std::to_string(getpid()));
        std::error_code ignored;
        fs::create_directories(scratch, ignored);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (scratch / name).string()
                                    + "' >/dev/null 2>&1";
        // localedef may warn and still write the locale: judge by its output.
        if (std::system(command.c_str()) >= 0 && fs::exists(scratch / name / "LC_NUMERIC"))
            fs::rename(scratch / name, root / name, ignored);
        fs::remove_all(scratch, ignored);
        if (!fs::exists(root / name / "LC_NUMERIC"))
            return std::nullopt;
    }
    return CommaLocale{root.string(), name};
}

} // namespace morvane::test
