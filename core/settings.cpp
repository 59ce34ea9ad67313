// Reading, checking and writing Vumoc.ini. The writer goes through a temporary
// file in the same folder and a rename, so a failed save never leaves half a file.
#include "core/settings.h"

#include "core/errors.h"
#include "core/number_text.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {

namespace {

constexpr const char *kTrayLineDefault = "1";
constexpr int kPrecisionDefault = 2;
constexpr int kPrecisionMin = 0;
constexpr int kPrecisionMax = 12;
constexpr const char *kTempSuffix = ".tmp";

std::string DefaultRateText(char32_t separator)
{
    return GeneralNumberText(kDefaultEuroRate, separator);
}

std::vector<std::string> DefaultLines(char32_t separator)
{
    return {kTrayLineDefault, std::to_string(kPrecisionDefault), DefaultRateText(separator), "1", "1", ""};
}

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string &path)
{
    // Non-blocking, so that a FIFO in its place cannot hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// A line ends at CR, LF or CR LF; a break at the very end starts no new line.
std::vector<std::string> SplitLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// An integer here is an optional sign and decimal digits, nothing else (no
// blanks). Digits beyond any int are still an integer; the value saturates.
std::optional<long long> ReadIntegerLine(const std::string &line)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    if (i == line.size())
        return std::nullopt;
    constexpr long long kCap = 1000000000000LL;
    long long value = 0;
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        if (value < kCap)
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Checks and repairs the list in place; false when it cannot be used at all.
bool ApplyLines(Settings &settings, char32_t separator)
{
    auto &lines = settings.OptionsList;
    if (lines.size() <= kLineTray)
        return false;
    if (lines[kLineTray] != "0" && lines[kLineTray] != "1")
        lines[kLineTray] = kTrayLineDefault;
    settings.TrayEnabled = lines[kLineTray] == "1";

    if (lines.size() <= kLinePrecision)
        return false;
    std::optional<long long> precision = ReadIntegerLine(lines[kLinePrecision]);
    if (!precision)
        return false;
    if (*precision < kPrecisionMin || *precision > kPrecisionMax)
        lines[kLinePrecision] = std::to_string(kPrecisionDefault);

    if (lines.size() <= kLineEuroRate)
        return false;
    double rate = 0;
    try {
        rate = ReadNumberText(lines[kLineEuroRate], separator);
    } catch (const VumoError &) {
        return false;
    }
    if (rate > 0) {
        settings.EuroRate = rate;
    } else {
        lines[kLineEuroRate] = DefaultRateText(separator);
        settings.EuroRate = kDefaultEuroRate;
    }

    if (lines.size() <= kLinePicture)
        return false;
    settings.ClockShowSeconds = lines[kLineShowSeconds] != "0";
    settings.Clock24Hour = lines[kLine24Hour] != "0";
    settings.PicturePath = lines[kLinePicture];
    return true;
}

void ApplyDefaults(Settings &settings, char32_t separator)
{
    settings.OptionsList = DefaultLines(separator);
    settings.TrayEnabled = true;
    settings.ClockShowSeconds = true;
    settings.Clock24Hour = true;
    settings.EuroRate = kDefaultEuroRate;
    settings.PicturePath.clear();
}

bool WriteAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that refuses is no reason to fail.
void SyncFolder(const std::string &path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void LeerOpciones(Settings &settings, char32_t separator, const std::string &fileName)
{
    settings.OptionsList.clear();
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(fileName, error);
    settings.OptionsPath = error ? fileName : path.string();

    std::optional<std::string> bytes = ReadWholeFile(settings.OptionsPath);
    if (bytes) {
        settings.OptionsList = SplitLines(*bytes);
        if (ApplyLines(settings, separator))
            return;
    }
    ApplyDefaults(settings, separator);
    GuardarOpciones(settings);
}

// Symlinks are not followed: a link named Vumoc.ini is replaced by a plain file.
void GuardarOpciones(const Settings &settings)
{
    const std::string &target = settings.OptionsPath;
    std::string bytes;
    for (const std::string &line : settings.OptionsList) {
        bytes += line;
        bytes += "\r\n";
    }

    struct stat old {};
    bool hadFile = !target.empty() && ::stat(target.c_str(), &old) == 0;
    if (target.empty() || (hadFile && S_ISDIR(old.st_mode)))
        throw FileCreateError(target);

    // A stale temporary from an interrupted save is cleared first; creating
    // exclusively and without following links writes only a file of our own.
    std::string temp = target + kTempSuffix;
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw FileCreateError(target);

    bool written = WriteAll(fd, bytes);
    if (written && hadFile && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    written = written && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!written) {
        ::unlink(temp.c_str());
        throw StreamWriteError();
    }
    SyncFolder(target);
}

int PrecisionFromLine(const std::string &line)
{
    std::optional<long long> value = ReadIntegerLine(line);
    if (!value)
        return kPrecisionDefault;
    if (*value < kPrecisionMin)
        return kPrecisionMin;
    if (*value > kPrecisionMax)
        return kPrecisionMax;
    return static_cast<int>(*value);
}

} // namespace morvane
