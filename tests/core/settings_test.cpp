/*
 * Loads and saves settings through real files in temporary folders and checks the bytes, file
 * modes and exceptions that result. A load splits the file into OptionsList, derives the typed
 * fields from it and fixes OptionsPath; a save writes the list, not the fields, back to that path.
 * So a repair made while loading reaches the disk only with the next save, whereas an unusable or
 * missing file is replaced by the defaults at once. The fixtures give each test its own folder,
 * and tests that need a size limit or an ordinary user do the work in a forked child that reports
 * through its exit code.
 */
#include "core/errors.h"
#include "core/settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace morvane;

namespace {

// Six lines ended by CR LF: tray, precision, rate, seconds, 24-hour clock and picture path. The
// sixth is empty but must be there, since a file of five lines is taken as unusable.
const std::string kFreshComma = "1\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n";
const std::string kFreshPoint = "1\r\n2\r\n166.386\r\n1\r\n1\r\n\r\n";

// A file that cannot be opened gives an empty string, so comparing it with expected bytes fails
// instead of throwing.
std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &path, const std::string &bytes)
{
    // Opening with trunc empties an existing file but leaves its mode alone.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each test works in a fresh folder of its own, which is also the working directory.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's, so it needs a buffer it may change.
        std::string pattern = (fs::temp_directory_path() / "vumoc-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        oldCwd_ = fs::current_path();
        // LeerOpciones called without a path uses the file in the working directory, so this is
        // what keeps such tests inside their own folder.
        fs::current_path(folder_);
    }
    void TearDown() override
    {
        // Step out of the folder before removing it.
        fs::current_path(oldCwd_);
        std::error_code ignored;
        // A permission test can leave the folder without write permission, and nothing could then
        // be deleted from it.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }
    fs::path File() const { return folder_ / kSettingsFileName; }

    fs::path folder_;
    fs::path oldCwd_;
};

struct LoadCase {
    const char *name;
    char32_t separator;
    // The raw bytes put on disk before the load, line ends included.
    std::string file;
    bool defaults; // the file is unusable: defaults in memory and on disk
    // What OptionsList must hold after the load, with repaired lines already in their new text.
    std::vector<std::string> lines;
    bool tray, seconds, hour24;
    double rate;
    std::string picture;
};

const std::vector<std::string> kDefaultsComma{"1", "2", "166,386", "1", "1", ""};

std::vector<LoadCase> LoadCases()
{
    // Builds a row that must end in the defaults. From PrecisionLetters on, the files hold 0 for
    // the three switches and "pic" as the picture, so anything taken over from a rejected file
    // would show up in the results.
    const auto defaults = [](const char *name, std::string file, char32_t sep = U',') {
        return LoadCase{name, sep, std::move(file), true, kDefaultsComma, true, true, true, 166.386, ""};
    };
    // LF, CR and CR LF each end a line, so "1\r\r2" has an empty second line; that is no valid
    // precision, and the defaults follow. A whole number outside 0 to 12, or a rate that is zero
    // or negative, is repaired on its own line, while text that is no number at all discards the
    // whole file. Kept lines stay as written: " 1,5E2 " is used as 150 without being reformatted.
    // The switches are off only for an exact "0", so an empty line or " 0" counts as on.
    return {
        {"FreshFileReadsBack", U',', kFreshComma, false, kDefaultsComma, true, true, true, 166.386, ""},
        {"FreshFileUnderPoint", U'.', kFreshPoint, false, {"1", "2", "166.386", "1", "1", ""},
         true, true, true, 166.386, ""},
        {"LfAndCrLineEnds", U',', "0\n5\r13,7603\n0\r0\r\npic.gif", false,
         {"0", "5", "13,7603", "0", "0", "pic.gif"}, false, false, false, 13.7603, "pic.gif"},
        {"CrCrMakesAnEmptyLine", U',', "1\r\r2\r\n166,386\n\n1\r\n", true, kDefaultsComma, true, true,
         true, 166.386, ""},
        {"TrayOff", U',', "0\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n", false, {"0", "2", "166,386", "1", "1", ""},
         false, true, true, 166.386, ""},
        {"TrayOtherTextCountsAsInUse", U',', "si\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n", false, kDefaultsComma,
         true, true, true, 166.386, ""},
        {"PrecisionKeptAtEnds", U',', "1\r\n12\r\n166,386\r\n1\r\n1\r\n\r\n", false,
         {"1", "12", "166,386", "1", "1", ""}, true, true, true, 166.386, ""},
        {"PrecisionWithSignKept", U',', "1\r\n+0\r\n166,386\r\n1\r\n1\r\n\r\n", false,
         {"1", "+0", "166,386", "1", "1", ""}, true, true, true, 166.386, ""},
        {"Precision13BecomesDefault", U',', "1\r\n13\r\n166,386\r\n1\r\n1\r\n\r\n", false, kDefaultsComma,
         true, true, true, 166.386, ""},
        {"NegativePrecisionBecomesDefault", U',', "1\r\n-1\r\n166,386\r\n1\r\n1\r\n\r\n", false,
         kDefaultsComma, true, true, true, 166.386, ""},
        {"HugePrecisionBecomesDefault", U',', "1\r\n99999999999999999999999\r\n166,386\r\n1\r\n1\r\n\r\n",
         false, kDefaultsComma, true, true, true, 166.386, ""},
        {"ZeroRateBecomesDefault", U',', "1\r\n2\r\n0\r\n1\r\n1\r\n\r\n", false, kDefaultsComma, true, true,
         true, 166.386, ""},
        {"NegativeRateBecomesDefault", U',', "1\r\n2\r\n-13,7603\r\n1\r\n1\r\n\r\n", false, kDefaultsComma,
         true, true, true, 166.386, ""},
        {"RateReadWithBlanksAndExponent", U',', "1\r\n2\r\n 1,5E2 \r\n1\r\n1\r\n\r\n", false,
         {"1", "2", " 1,5E2 ", "1", "1", ""}, true, true, true, 150, ""},
        {"OnlyZeroHidesSeconds", U',', "1\r\n2\r\n166,386\r\n\r\n 0\r\n\r\n", false,
         {"1", "2", "166,386", "", " 0", ""}, true, true, true, 166.386, ""},
        {"TwelveHourClock", U',', "1\r\n2\r\n166,386\r\n0\r\n0\r\n\r\n", false,
         {"1", "2", "166,386", "0", "0", ""}, true, false, false, 166.386, ""},
        {"LinesAfterSixthKept", U',', "1\r\n2\r\n166,386\r\n1\r\n1\r\npic.bmp\r\nseven\r\n\r\n", false,
         {"1", "2", "166,386", "1", "1", "pic.bmp", "seven", ""}, true, true, true, 166.386, "pic.bmp"},
        {"EightBitPathKeptAsBytes", U',', "1\r\n2\r\n166,386\r\n1\r\n1\r\n/fotos/ni\xF1o.gif\r\n", false,
         {"1", "2", "166,386", "1", "1", "/fotos/ni\xF1o.gif"}, true, true, true, 166.386,
         "/fotos/ni\xF1o.gif"},
        defaults("EmptyFile", ""),
        defaults("FiveLines", "1\r\n2\r\n166,386\r\n1\r\n1\r\n"),
        defaults("PrecisionLetters", "0\r\nabc\r\n13,7603\r\n0\r\n0\r\npic\r\n"),
        defaults("PrecisionFraction", "0\r\n2,5\r\n13,7603\r\n0\r\n0\r\npic\r\n"),
        defaults("PrecisionWithBlank", "0\r\n 3\r\n13,7603\r\n0\r\n0\r\npic\r\n"),
        defaults("PrecisionEmpty", "0\r\n\r\n13,7603\r\n0\r\n0\r\npic\r\n"),
        defaults("RateWithOtherSeparator", "0\r\n3\r\n166.386\r\n0\r\n0\r\npic\r\n"),
        defaults("RateNotANumber", "0\r\n3\r\nabc\r\n0\r\n0\r\npic\r\n"),
        defaults("RateOverflows", "0\r\n3\r\n1E400\r\n0\r\n0\r\npic\r\n"),
        LoadCase{"RateWithCommaUnderPoint", U'.', "0\r\n3\r\n166,386\r\n0\r\n0\r\npic\r\n", true,
                 {"1", "2", "166.386", "1", "1", ""}, true, true, true, 166.386, ""},
    };
}

class SettingsLoad : public SettingsFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, ChecksRepairsOrFallsBackToDefaults)
{
    const LoadCase &c = GetParam();
    // The file must exist before the load, or the defaults would be written and the row would
    // prove nothing about its own bytes.
    WriteBytes(File(), c.file);
    Settings s;
    s.EuroRate = 1; // stale values must not survive
    s.PicturePath = "stale";
    LeerOpciones(s, c.separator);

    EXPECT_EQ(s.OptionsList, c.lines);
    EXPECT_EQ(s.TrayEnabled, c.tray);
    EXPECT_EQ(s.ClockShowSeconds, c.seconds);
    EXPECT_EQ(s.Clock24Hour, c.hour24);
    EXPECT_DOUBLE_EQ(s.EuroRate, c.rate);
    EXPECT_EQ(s.PicturePath, c.picture);
    // Repairs stay in memory; only the defaults path writes at once.
    const std::string freshBytes = c.separator == U',' ? kFreshComma : kFreshPoint;
    // A repaired file still has its old bytes at this point; only rows marked defaults find the
    // fresh ones.
    EXPECT_EQ(ReadBytes(File()), c.defaults ? freshBytes : c.file);
}

// The row's name becomes the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, SettingsLoad, ::testing::ValuesIn(LoadCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsFile, MissingFileIsCreatedWithDefaultsUnderEitherSeparator)
{
    for (auto [separator, bytes] : {std::pair{U',', kFreshComma}, std::pair{U'.', kFreshPoint}}) {
        // Without this the second pass would load the comma file left by the first instead of
        // creating a new one.
        fs::remove(File());
        Settings s;
        LeerOpciones(s, separator);
        EXPECT_EQ(ReadBytes(File()), bytes);
        EXPECT_EQ(s.OptionsList.size(), 6u);
        EXPECT_TRUE(s.TrayEnabled);
        EXPECT_DOUBLE_EQ(s.EuroRate, 166.386);
    }
}

TEST_F(SettingsFile, SaveWritesRepairsAndEveryLineWithCrLf)
{
    // Three lines need repair: "x" becomes "1", "13" becomes "2" and "-1" becomes "166,386". The "
    // 0" and the bytes that are not UTF-8 must come through untouched, and the mixed line ends
    // must all leave as CR LF.
    WriteBytes(File(), "x\r\n13\r\n-1\n 0\r0\r\n\xE9t\xE9.gif\rseven\n");
    Settings s;
    LeerOpciones(s, U',');
    GuardarOpciones(s);
    EXPECT_EQ(ReadBytes(File()), "1\r\n2\r\n166,386\r\n 0\r\n0\r\n\xE9t\xE9.gif\r\nseven\r\n");
}

TEST_F(SettingsFile, PathIsFixedAtLoadWhateverTheWorkingDirectoryBecomes)
{
    WriteBytes(File(), kFreshComma);
    Settings s;
    LeerOpciones(s, U',');
    // The path is stored in absolute form, which is what lets the save below find the same file
    // from another folder.
    EXPECT_EQ(s.OptionsPath, File().string());

    fs::create_directory(folder_ / "elsewhere");
    fs::current_path(folder_ / "elsewhere");
    // Changing the list alone is enough, because the save writes its lines and not the typed
    // fields.
    s.OptionsList[kLinePrecision] = "7";
    GuardarOpciones(s);
    EXPECT_EQ(ReadBytes(File()), "1\r\n7\r\n166,386\r\n1\r\n1\r\n\r\n");
    EXPECT_FALSE(fs::exists(folder_ / "elsewhere" / kSettingsFileName));
}

TEST_F(SettingsFile, SaveKeepsPermissionsOfTheFileItReplaces)
{
    WriteBytes(File(), kFreshComma);
    // Mode 0600 differs from the usual mode of a new file, so a replacement that did not carry the
    // old mode over would be noticed.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    Settings s;
    LeerOpciones(s, U',');
    GuardarOpciones(s);
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A new file gets the ordinary mode the umask leaves.
    fs::remove(File());
    // Fixes the umask so the result does not depend on who runs the test: 0666 without 022 leaves
    // 0644.
    mode_t mask = ::umask(022);
    GuardarOpciones(s);
    ::umask(mask);
    EXPECT_EQ(fs::status(File()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(SettingsFile, ClearsAStaleTemporaryFile)
{
    // No settings file exists here, so the load itself writes the defaults. The leftover is longer
    // than they are, and its tail would remain if it were reused without being emptied.
    WriteBytes(folder_ / "Vumoc.ini.tmp", "left over from a crash, much longer than the settings");
    Settings s;
    LeerOpciones(s, U',');
    EXPECT_EQ(ReadBytes(File()), kFreshComma);
    EXPECT_FALSE(fs::exists(folder_ / "Vumoc.ini.tmp"));
}

// Failures that happen even for root, who ignores permissions.
TEST_F(SettingsFile, FileThatCannotBeCreatedIsReportedAndTheOldOneStaysWhole)
{
    const std::string old = "0\r\n5\r\n13,7603\r\n0\r\n0\r\nold.gif\r\n";
    WriteBytes(File(), old);
    Settings s;
    LeerOpciones(s, U',');
    s.OptionsList[kLinePrecision] = "9";

    // A directory cannot be opened for writing by anyone, root included, so the temporary file
    // cannot be made.
    fs::create_directory(folder_ / "Vumoc.ini.tmp"); // the temporary's place is taken
    try {
        GuardarOpciones(s);
        FAIL() << "no error";
    } catch (const FileCreateError &e) {
        // The message names the settings file, not the temporary one that actually failed.
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + File().string());
    }
    EXPECT_EQ(ReadBytes(File()), old);
    // The unsaved change stays in memory, so a later save can still write it.
    EXPECT_EQ(s.OptionsList[kLinePrecision], "9");
}

TEST_F(SettingsFile, CreateErrorsNameTheSettingsFile)
{
    struct Row {
        const char *why;
        fs::path path;
    };
    fs::create_directory(folder_ / "dir");
    // A directory with the settings file's own name can neither be read as settings nor be
    // replaced by them.
    fs::create_directory(folder_ / "dir" / kSettingsFileName);
    for (const Row &row : {Row{"folder missing", folder_ / "missing" / kSettingsFileName},
                           Row{"directory in its place", folder_ / "dir" / kSettingsFileName}}) {
        SCOPED_TRACE(row.why);
        Settings s;
        try {
            LeerOpciones(s, U',', row.path.string());
            FAIL() << "no error";
        } catch (const FileCreateError &e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + row.path.string());
        }
        // The defaults are in memory even though they could not be written.
        EXPECT_EQ(s.OptionsList, kDefaultsComma);
        // The path is kept even though the write failed, so a later save aims at the same file.
        EXPECT_EQ(s.OptionsPath, row.path.string());
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "dir" / kSettingsFileName));
    EXPECT_FALSE(fs::exists(folder_ / "dir" / "Vumoc.ini.tmp"));
}

// A file-size limit makes the write fall short even for root; it runs in a
// child process so the limit does not reach the rest of the tests.
TEST_F(SettingsFile, ShortWriteIsReportedAndTheOldFileStaysWhole)
{
    // In the fast style the child goes on from the fork, so it sees this test's folder and the
    // settings already loaded.
    GTEST_FLAG_SET(death_test_style, "fast");
    WriteBytes(File(), kFreshComma);
    Settings s;
    LeerOpciones(s, U',');
    // One line of 4096 bytes takes the file past the limit of 1024 set in the child.
    s.OptionsList.push_back(std::string(4096, 'x'));

    const auto saveUnderLimit = [&s] {
        // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
        // save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            GuardarOpciones(s);
        } catch (const StreamWriteError &e) {
            // The exit codes tell the endings apart: 0 for the expected error, 2 for the right
            // type with another message, 3 for another exception and 1 for a save that raised
            // none.
            std::_Exit(std::string(e.what()) == "Stream write error" ? 0 : 2);
        } catch (...) {
            std::_Exit(3);
        }
        std::_Exit(1);
    };
    EXPECT_EXIT(saveUnderLimit(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(File()), kFreshComma);
    // The failed save must also remove the temporary file it had begun.
    EXPECT_FALSE(fs::exists(folder_ / "Vumoc.ini.tmp"));
}

// Root ignores file permissions, so the cases that hang on them run in a child
// process as the user nobody, owner of the test folder; run by an ordinary
// user they run as that user.
constexpr uid_t kNobody = 65534;

// Cannot be undone within the process, so it is called in forked children only.
void BecomeOrdinaryUser()
{
    if (::geteuid() != 0)
        return;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. Exit code 100 matches no result the tests expect, so a failed drop cannot pass for a
    // good one.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        std::_Exit(100);
}

// Whether a child can drop to nobody here (a container may forbid it).
bool CanBecomeOrdinaryUser()
{
    // The attempt is made in a child so that the test process keeps its own user.
    const pid_t child = ::fork();
    if (child == 0) {
        BecomeOrdinaryUser();
        std::_Exit(::geteuid() == 0 ? 101 : 0);
    }
    int status = 0;
    // A failed fork returns -1, which waitpid would take as "any child", so child > 0 is checked
    // first.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Does nothing unless run as root, since an ordinary user already owns what the test creates.
// lchown changes a link itself and not its target.
void HandToOrdinaryUser(const fs::path &path)
{
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

// The bytes of a file the test made unreadable, read as its owner (an
// ordinary user needs the read permission back for a moment); the mode is
// left as it was.
std::string ReadKeepingMode(const fs::path &path)
{
    // st_mode also holds the file type; the mask 07777 keeps just the bits that chmod takes.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    ::chmod(path.c_str(), (info.st_mode & 07777) | S_IRUSR);
    std::string bytes = ReadBytes(path);
    ::chmod(path.c_str(), info.st_mode & 07777);
    return bytes;
}

// How a save ended, as a child's exit code.
enum SaveEnd { kSaved = 0, kCannotCreate = 1, kOtherError = 2 };

// A FileCreateError counts as kCannotCreate only if it names OptionsPath. Any other message ends
// as kOtherError, so a wrong text fails the row too.
SaveEnd SaveAndTell(const Settings &s)
{
    try {
        GuardarOpciones(s);
        return kSaved;
    } catch (const FileCreateError &e) {
        return std::string(e.what()) == "Cannot create file " + s.OptionsPath ? kCannotCreate : kOtherError;
    } catch (...) {
        return kOtherError;
    }
}

class SettingsPermissions : public SettingsFile {
protected:
    void SetUp() override
    {
        // The base class makes the folder that is handed over below, so it has to run first.
        SettingsFile::SetUp();
        // Skipping in SetUp keeps the test body from running, while TearDown still cleans up.
        if (!CanBecomeOrdinaryUser())
            GTEST_SKIP() << "cannot run a child as an ordinary user here, and root ignores permissions";
        GTEST_FLAG_SET(death_test_style, "fast");
        // The ordinary user must own the folder to be able to put a temporary file in it.
        HandToOrdinaryUser(folder_);
    }
};

TEST_F(SettingsPermissions, SaveReplacesOnlyAFileTheUserMayReadAndWrite)
{
    const std::string old = "0\r\n5\r\n13,7603\r\n0\r\n0\r\nold.gif\r\n";
    // Differs from the old content in the precision line only, so the bytes show at once whether
    // the save took place.
    const std::string fresh = "0\r\n9\r\n13,7603\r\n0\r\n0\r\nold.gif\r\n";
    struct Row {
        const char *why;
        mode_t file, folder;
        SaveEnd end;
    };
    // Replacing a file by rename needs permission on the folder, not on the file, so a read-only
    // file in a 0700 folder could be replaced without notice. The rows demand that the save
    // respects the file's own mode and refuses unless the user may both read and write it.
    const Row rows[] = {
        {"unreadable", 0000, 0700, kCannotCreate},
        {"read-only", 0444, 0700, kCannotCreate},
        {"write-only", 0200, 0700, kCannotCreate},
        {"writable", 0640, 0700, kSaved},
        // The folder takes no new file, so the file itself is rewritten.
        {"writable in a read-only folder", 0600, 0500, kSaved},
        {"read-only in a read-only folder", 0400, 0500, kCannotCreate},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ::chmod(folder_.c_str(), 0700);
        WriteBytes(File(), old);
        HandToOrdinaryUser(File());
        ::chmod(File().c_str(), row.file);
        ::chmod(folder_.c_str(), row.folder);
        Settings s;
        // The settings are filled in by hand because loading the unreadable or write-only file
        // would end in the defaults instead of these lines.
        s.OptionsPath = File().string();
        s.OptionsList = {"0", "9", "13,7603", "0", "0", "old.gif"};
        EXPECT_EXIT(
            {
                BecomeOrdinaryUser();
                std::_Exit(SaveAndTell(s));
            },
            ::testing::ExitedWithCode(row.end), "");
        ::chmod(folder_.c_str(), 0700);
        // Some rows leave the file without read permission, hence the helper that restores it for
        // a moment.
        EXPECT_EQ(ReadKeepingMode(File()), row.end == kSaved ? fresh : old);
        struct stat info {};
        ASSERT_EQ(::stat(File().c_str(), &info), 0);
        // Holds for refused and successful saves alike: 0640 must still be 0640 after the file was
        // replaced.
        EXPECT_EQ(info.st_mode & 07777, row.file);
        EXPECT_FALSE(fs::exists(folder_ / "Vumoc.ini.tmp"));
    }
}

// An unreadable file sends the load to the defaults, which cannot replace it.
TEST_F(SettingsPermissions, UnreadableFileAtStartIsReportedAndKept)
{
    const std::string old = "0\r\n5\r\n13,7603\r\n0\r\n0\r\nold.gif\r\n";
    WriteBytes(File(), old);
    HandToOrdinaryUser(File());
    ::chmod(File().c_str(), 0000);
    EXPECT_EXIT(
        {
            BecomeOrdinaryUser();
            Settings s;
            try {
                // Must throw: the file cannot be read, and the defaults that take its place cannot
                // be written over it either.
                LeerOpciones(s, U',');
            } catch (const FileCreateError &e) {
                const bool named = std::string(e.what()) == "Cannot create file " + File().string();
                // Checked inside the child, because its Settings object is out of the parent's
                // reach. Exit code 2 means a wrong message or defaults not in memory, 1 that
                // nothing was thrown.
                std::_Exit(named && s.OptionsList == kDefaultsComma && s.TrayEnabled ? 0 : 2);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadKeepingMode(File()), old);
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms::none);
}

// In a folder that takes no new file the file is rewritten in place; a size
// limit (as a full disk) must fail the save before an old byte changes.
TEST_F(SettingsPermissions, AnInPlaceSaveThatCannotGrowLeavesTheOldBytes)
{
    const std::string old = "0\r\n5\r\n13,7603\r\n0\r\n0\r\nold.gif\r\n";
    WriteBytes(File(), old);
    HandToOrdinaryUser(File());
    ::chmod(File().c_str(), 0600);
    ::chmod(folder_.c_str(), 0500);
    Settings s;
    s.OptionsPath = File().string();
    // The old file has 30 bytes and the limit is 1024, so a save that simply wrote from the start
    // would overwrite the old content before it hit the limit.
    s.OptionsList = {"0", "9", "13,7603", "0", "0", std::string(4096, 'x')};
    const auto saveUnderLimit = [&s] {
        // Root could create the temporary file despite mode 0500, and the in-place path would then
        // not be taken.
        BecomeOrdinaryUser();
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            GuardarOpciones(s);
        } catch (const StreamWriteError &) {
            std::_Exit(0);
        } catch (...) {
            std::_Exit(2);
        }
        std::_Exit(1);
    };
    EXPECT_EXIT(saveUnderLimit(), ::testing::ExitedWithCode(0), "");
    ::chmod(folder_.c_str(), 0700);
    // Compares the whole file, so neither a changed byte nor a change in length gets through.
    EXPECT_EQ(ReadBytes(File()), old);
}

// Only a regular file is written, however Vumoc.ini reaches it.
TEST_F(SettingsFile, AnythingButARegularFileCannotBeCreated)
{
    const fs::path fifo = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "a link to a FIFO" : "a FIFO");
        std::error_code ignored;
        // Removes the link itself in the second pass, not the FIFO it points to.
        fs::remove(File(), ignored);
        if (throughLink)
            fs::create_symlink(fifo, File());
        else
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        // Filled by hand instead of loaded, so that the save alone meets the FIFO.
        Settings s;
        s.OptionsPath = File().string();
        s.OptionsList = kDefaultsComma;
        try {
            GuardarOpciones(s);
            FAIL() << "no error";
        } catch (const FileCreateError &e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + File().string());
        }
        EXPECT_TRUE(fs::is_fifo(fifo));
        // is_fifo follows links, so this covers both passes: a FIFO at the path itself, or a link
        // that still leads to one.
        EXPECT_TRUE(fs::is_fifo(File()));
        EXPECT_FALSE(fs::exists(folder_ / "Vumoc.ini.tmp"));
        // Through the link, a temporary file would belong beside the target and take its name, so
        // both places are checked.
        EXPECT_FALSE(fs::exists(folder_ / "pipe.tmp"));
    }
}

TEST_F(SettingsFile, SaveWritesThroughLinksToTheTargetInItsOwnFolder)
{
    fs::create_directories(folder_ / "dots" / "sub");
    const fs::path target = folder_ / "dots" / ".vumoc";
    struct Row {
        const char *why;
        fs::path link;       // what Vumoc.ini points to
        // A relative link is resolved from the folder it lies in: "../.vumoc" in dots/sub leads to
        // dots/.vumoc, the same target as in the other rows.
        fs::path secondLink; // a link that link points to, or none
        bool targetExists;
    };
    const Row rows[] = {
        {"relative link", "dots/.vumoc", {}, true},
        {"absolute link", target, {}, true},
        {"link to a link", "dots/sub/hop", "../.vumoc", true},
        {"link to a file not yet there", "dots/.vumoc", {}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        std::error_code ignored;
        // The rows share these names, so what the previous one left is cleared first; a name that
        // does not exist is no error.
        fs::remove(File(), ignored);
        fs::remove(target, ignored);
        fs::remove(folder_ / "dots" / "sub" / "hop", ignored);
        if (row.targetExists) {
            WriteBytes(target, kFreshComma);
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        }
        if (!row.secondLink.empty())
            fs::create_symlink(row.secondLink, folder_ / "dots" / "sub" / "hop");
        fs::create_symlink(row.link, File());

        Settings s;
        // In the row without a target the load writes the defaults through the link, which creates
        // the file the save then replaces.
        LeerOpciones(s, U',');
        s.OptionsList[kLinePrecision] = "7";
        GuardarOpciones(s);

        // Renaming a new file onto Vumoc.ini would put a plain file where the link was, and the
        // target would keep its old content.
        EXPECT_TRUE(fs::is_symlink(File()));
        EXPECT_EQ(fs::read_symlink(File()), row.link);
        EXPECT_EQ(ReadBytes(target), "1\r\n7\r\n166,386\r\n1\r\n1\r\n\r\n");
        if (row.targetExists) {
            EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
        // The temporary file belongs in the target's folder, since a rename works only within one
        // file system; neither folder may keep one afterwards.
        EXPECT_FALSE(fs::exists(folder_ / "dots" / ".vumoc.tmp"));
        EXPECT_FALSE(fs::exists(folder_ / "Vumoc.ini.tmp"));
    }
}

TEST_F(SettingsFile, LinkLoopCannotBeCreated)
{
    // The link points to its own name, so following it never reaches a file. Reading fails, and so
    // does writing the defaults.
    fs::create_symlink(kSettingsFileName, File());
    Settings s;
    EXPECT_THROW(LeerOpciones(s, U','), FileCreateError);
    EXPECT_TRUE(fs::is_symlink(File()));
}

TEST(SettingsSetters, ChangeTheSettingAndItsLineGrowingAShortList)
{
    Settings s;
    s.OptionsList = {"0"};
    // The 24-hour switch is the fifth line, so a list of one grows to five, with empty lines
    // filling the gap.
    s.SetClock24Hour(false);
    EXPECT_FALSE(s.Clock24Hour);
    EXPECT_EQ(s.OptionsList, (std::vector<std::string>{"0", "", "", "", "0"}));

    // Set to false first, so the check further down passes only if the setter changes the field as
    // well as the line.
    s.ClockShowSeconds = false;
    s.SetClockShowSeconds(true);
    s.SetPrecision(7);
    s.SetPicturePath("/fotos/a.gif");
    // The rate works the other way round: the field is set directly, and StoreEuroRate then writes
    // it as text with the given separator.
    s.EuroRate = 13.7603;
    s.StoreEuroRate(U',');
    EXPECT_TRUE(s.ClockShowSeconds);
    EXPECT_EQ(s.PicturePath, "/fotos/a.gif");
    EXPECT_EQ(s.OptionsList, (std::vector<std::string>{"0", "7", "13,7603", "1", "0", "/fotos/a.gif"}));

    // Lines after the sixth stay where they are.
    s.OptionsList.push_back("seven");
    // The list is already long enough, so the setter changes the second line without cutting the
    // list back to six.
    s.SetPrecision(0);
    EXPECT_EQ(s.OptionsList.size(), 7u);
    EXPECT_EQ(s.OptionsList[6], "seven");
}

TEST(PrecisionFromLine, HoldsValuesAtTheSlidersEnds)
{
    // A whole number outside the range is held at the nearer end, even one too large for an int:
    // 13 gives 12 and -5 gives 0. Text that is no whole number gives 2. This differs from the
    // load, which turns 13 into 2.
    const std::pair<const char *, int> rows[] = {
        {"0", 0}, {"12", 12}, {"7", 7}, {"+3", 3}, {"-0", 0}, {"-5", 0}, {"13", 12},
        {"99999999999999999999", 12}, {"-99999999999999999999", 0}, {"", 2}, {"2,5", 2}, {" 3", 2},
    };
    for (auto [line, expected] : rows)
        EXPECT_EQ(PrecisionFromLine(line), expected) << '"' << line << '"';
}

} // namespace
