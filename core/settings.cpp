// Reading, checking and writing Vumoc.ini. The writer goes through a temporary
// file beside the file it replaces and a rename, so a failed save never leaves
// half a file; only a folder that takes no new file makes it write in place.
#include "core/settings.h"

#include "core/errors.h"
#include "core/number_text.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {

namespace {

constexpr const char *kTempSuffix = ".tmp";
constexpr int kMaxLinkHops = 40; // as the kernel allows

// The working folder joined with a relative name, as std::filesystem::absolute
// gives it. Every start reads the settings, and the library's path code is
// paged in only for that, so the join is done here.
std::string AbsoluteName(const std::string &fileName)
{
    if (fileName.empty() || fileName.front() == '/')
        return fileName;
    const std::unique_ptr<char, decltype(&std::free)> folder(getcwd(nullptr, 0), &std::free);
    if (!folder)
        return fileName;
    std::string name = folder.get();
    if (name.back() != '/')
        name += '/';
    return name + fileName;
}

const char *FlagLine(bool on)
{
    return on ? "1" : "0";
}

std::string DefaultRateText(char32_t separator)
{
    return GeneralNumberText(kSettingsDefaults.euroRate, separator);
}

std::vector<std::string> DefaultLines(char32_t separator)
{
    const SettingsDefaults &d = kSettingsDefaults;
    return {FlagLine(d.trayEnabled), std::to_string(d.decimals), DefaultRateText(separator),
            FlagLine(d.clockShowSeconds), FlagLine(d.clock24Hour), d.picturePath};
}

void SetLine(std::vector<std::string> &lines, SettingsLine line, std::string text)
{
    const auto index = static_cast<std::size_t>(line);
    if (lines.size() <= index)
        lines.resize(index + 1);
    lines[index] = std::move(text);
}

// Closes the descriptor it holds when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now; false when the close reports an error.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string &path)
{
    // Non-blocking, so that a FIFO in its place cannot hang the start.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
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
    const SettingsDefaults &d = kSettingsDefaults;
    auto &lines = settings.OptionsList;
    if (lines.size() <= kLineTray)
        return false;
    if (lines[kLineTray] != "0" && lines[kLineTray] != "1")
        lines[kLineTray] = FlagLine(d.trayEnabled);
    settings.TrayEnabled = lines[kLineTray] == "1";

    if (lines.size() <= kLinePrecision)
        return false;
    std::optional<long long> precision = ReadIntegerLine(lines[kLinePrecision]);
    if (!precision)
        return false;
    if (*precision < kMinDecimals || *precision > kMaxDecimals)
        lines[kLinePrecision] = std::to_string(d.decimals);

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
        settings.EuroRate = d.euroRate;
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
    Settings defaults; // its members start at kSettingsDefaults
    defaults.OptionsList = DefaultLines(separator);
    defaults.OptionsPath = std::move(settings.OptionsPath);
    settings = std::move(defaults);
}

std::string FileBytes(const std::vector<std::string> &lines)
{
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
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

// The file a save writes: `path` with the links it names followed, so that
// a link keeps its place and its target gets the new lines. Null for a loop.
std::optional<std::string> FollowLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        if (next.is_relative())
            next = std::filesystem::path(path).parent_path() / next;
        path = next.string();
    }
    return std::nullopt;
}

// The regular file now at `path`, open for reading and writing, or none (-1)
// when there is no file. A new file is made with read and write access, so a
// file the user may not read or may not write is never replaced: opening it
// so asks the system, which knows modes, ACLs and read-only mounts.
int OpenFileToReplace(const std::string &path, struct stat &info, const std::string &shownName)
{
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return -1;
        throw FileCreateError(shownName);
    }
    // Only a regular file is written: a folder, a FIFO or a device node in
    // its place (also behind a link) is left as it is.
    if (!S_ISREG(info.st_mode))
        throw FileCreateError(shownName);
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw FileCreateError(shownName);
    return fd;
}

// A folder that refuses new files, while the file itself may be written.
bool FolderRefuses(int openError, int unlinkError)
{
    const auto refused = [](int error) { return error == EACCES || error == EPERM; };
    // A stale temporary that could not be removed stands for the same refusal.
    return refused(openError) || (openError == EEXIST && refused(unlinkError));
}

// Writes over the old file from its start, then cuts it to the new length.
// The new length is reserved first, so a full disk or a size limit fails
// the save before any old byte is overwritten. What this cannot help: a
// crash between the write and the cut leaves the new lines followed by the
// old file's tail, and a file system that writes each change to new blocks
// (copy on write) may still run out of space during the write.
void RewriteInPlace(int fd, const std::string &bytes)
{
    const off_t length = static_cast<off_t>(bytes.size());
    const int reserved = length > 0 ? ::posix_fallocate(fd, 0, length) : 0;
    // A file system without reservations (EOPNOTSUPP) is written all the same.
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
        throw StreamWriteError();
    const bool written = ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) && ::ftruncate(fd, length) == 0
                         && ::fsync(fd) == 0;
    if (!written)
        throw StreamWriteError();
}

// Makes the rename itself durable; a folder that refuses is no reason to fail.
void SyncFolder(const std::string &path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

} // namespace

void Settings::SetPrecision(int decimals)
{
    SetLine(OptionsList, kLinePrecision, std::to_string(decimals));
}

void Settings::SetClockShowSeconds(bool on)
{
    ClockShowSeconds = on;
    SetLine(OptionsList, kLineShowSeconds, FlagLine(on));
}

void Settings::SetClock24Hour(bool on)
{
    Clock24Hour = on;
    SetLine(OptionsList, kLine24Hour, FlagLine(on));
}

void Settings::SetPicturePath(const std::string &path)
{
    PicturePath = path;
    SetLine(OptionsList, kLinePicture, path);
}

void Settings::StoreEuroRate(char32_t separator)
{
    SetLine(OptionsList, kLineEuroRate, GeneralNumberText(EuroRate, separator));
}

void LeerOpciones(Settings &settings, char32_t separator, const std::string &fileName)
{
    settings.OptionsList.clear();
    settings.OptionsPath = AbsoluteName(fileName);

    std::optional<std::string> bytes = ReadWholeFile(settings.OptionsPath);
    if (bytes) {
        settings.OptionsList = SplitLines(*bytes);
        if (ApplyLines(settings, separator))
            return;
    }
    ApplyDefaults(settings, separator);
    GuardarOpciones(settings);
}

void GuardarOpciones(const Settings &settings)
{
    const std::string &shownName = settings.OptionsPath;
    if (shownName.empty())
        throw FileCreateError(shownName);
    const std::optional<std::string> target = FollowLinks(shownName);
    if (!target)
        throw FileCreateError(shownName);
    const std::string bytes = FileBytes(settings.OptionsList);

    struct stat old {};
    FileDescriptor existing(OpenFileToReplace(*target, old, shownName));

    // A stale temporary from an interrupted save is cleared first; creating
    // exclusively and without following links writes only a file of our own.
    const std::string temp = *target + kTempSuffix;
    const int unlinkError = ::unlink(temp.c_str()) == 0 ? 0 : errno;
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        if (existing.get() >= 0 && FolderRefuses(errno, unlinkError)) {
            RewriteInPlace(existing.get(), bytes);
            return;
        }
        throw FileCreateError(shownName);
    }

    bool written = WriteAll(file.get(), bytes);
    if (written && existing.get() >= 0)
        ::fchmod(file.get(), old.st_mode & 07777);
    written = written && ::fsync(file.get()) == 0;
    written = file.Close() && written;
    written = written && ::rename(temp.c_str(), target->c_str()) == 0;
    if (!written) {
        ::unlink(temp.c_str());
        throw StreamWriteError();
    }
    SyncFolder(*target);
}

int PrecisionFromLine(const std::string &line)
{
    std::optional<long long> value = ReadIntegerLine(line);
    if (!value)
        return kSettingsDefaults.decimals;
    if (*value < kMinDecimals)
        return kMinDecimals;
    if (*value > kMaxDecimals)
        return kMaxDecimals;
    return static_cast<int>(*value);
}

} // namespace morvane
