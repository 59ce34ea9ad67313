#include "core/errors.h"
#include "core/settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace morvane;

namespace {

const std::string kFreshComma = "1\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n";
const std::string kFreshPoint = "1\r\n2\r\n166.386\r\n1\r\n1\r\n\r\n";

std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each test works in a fresh folder of its own, which is also the working directory.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vumoc-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        oldCwd_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override
    {
        fs::current_path(oldCwd_);
        std::error_code ignored;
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
    std::string file;
    bool defaults; // the file is unusable: defaults in memory and on disk
    std::vector<std::string> lines;
    bool tray, seconds, hour24;
    double rate;
    std::string picture;
};

const std::vector<std::string> kDefaultsComma{"1", "2", "166,386", "1", "1", ""};

std::vector<LoadCase> LoadCases()
{
    const auto defaults = [](const char *name, std::string file, char32_t sep = U',') {
        return LoadCase{name, sep, std::move(file), true, kDefaultsComma, true, true, true, 166.386, ""};
    };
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
    EXPECT_EQ(ReadBytes(File()), c.defaults ? freshBytes : c.file);
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsLoad, ::testing::ValuesIn(LoadCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsFile, MissingFileIsCreatedWithDefaultsUnderEitherSeparator)
{
    for (auto [separator, bytes] : {std::pair{U',', kFreshComma}, std::pair{U'.', kFreshPoint}}) {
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
    EXPECT_EQ(s.OptionsPath, File().string());

    fs::create_directory(folder_ / "elsewhere");
    fs::current_path(folder_ / "elsewhere");
    s.OptionsList[kLinePrecision] = "7";
    GuardarOpciones(s);
    EXPECT_EQ(ReadBytes(File()), "1\r\n7\r\n166,386\r\n1\r\n1\r\n\r\n");
    EXPECT_FALSE(fs::exists(folder_ / "elsewhere" / kSettingsFileName));
}

TEST_F(SettingsFile, SaveKeepsPermissionsOfTheFileItReplaces)
{
    WriteBytes(File(), kFreshComma);
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    Settings s;
    LeerOpciones(s, U',');
    GuardarOpciones(s);
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A new file gets the ordinary mode the umask leaves.
    fs::remove(File());
    mode_t mask = ::umask(022);
    GuardarOpciones(s);
    ::umask(mask);
    EXPECT_EQ(fs::status(File()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(SettingsFile, ClearsAStaleTemporaryFile)
{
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

    fs::create_directory(folder_ / "Vumoc.ini.tmp"); // the temporary's place is taken
    try {
        GuardarOpciones(s);
        FAIL() << "no error";
    } catch (const FileCreateError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + File().string());
    }
    EXPECT_EQ(ReadBytes(File()), old);
    EXPECT_EQ(s.OptionsList[kLinePrecision], "9");
}

TEST_F(SettingsFile, CreateErrorsNameTheSettingsFile)
{
    struct Row {
        const char *why;
        fs::path path;
    };
    fs::create_directory(folder_ / "dir");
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
        EXPECT_EQ(s.OptionsPath, row.path.string());
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "dir" / kSettingsFileName));
    EXPECT_FALSE(fs::exists(folder_ / "dir" / "Vumoc.ini.tmp"));
}

// A file-size limit makes the write fall short even for root; it runs in a
// child process so the limit does not reach the rest of the tests.
TEST_F(SettingsFile, ShortWriteIsReportedAndTheOldFileStaysWhole)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    WriteBytes(File(), kFreshComma);
    Settings s;
    LeerOpciones(s, U',');
    s.OptionsList.push_back(std::string(4096, 'x'));

    const auto saveUnderLimit = [&s] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            GuardarOpciones(s);
        } catch (const StreamWriteError &e) {
            std::_Exit(std::string(e.what()) == "Stream write error" ? 0 : 2);
        } catch (...) {
            std::_Exit(3);
        }
        std::_Exit(1);
    };
    EXPECT_EXIT(saveUnderLimit(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(File()), kFreshComma);
    EXPECT_FALSE(fs::exists(folder_ / "Vumoc.ini.tmp"));
}

TEST(PrecisionFromLine, HoldsValuesAtTheSlidersEnds)
{
    const std::pair<const char *, int> rows[] = {
        {"0", 0}, {"12", 12}, {"7", 7}, {"+3", 3}, {"-0", 0}, {"-5", 0}, {"13", 12},
        {"99999999999999999999", 12}, {"-99999999999999999999", 0}, {"", 2}, {"2,5", 2}, {" 3", 2},
    };
    for (auto [line, expected] : rows)
        EXPECT_EQ(PrecisionFromLine(line), expected) << '"' << line << '"';
}

} // namespace
