// Runs the built morvane-keys on scripts and compares its whole output. Rows
// are written with "," as the separator and run a second time with "." (both
// characters swapped in the arguments, the script and the expected output).
#include "tests/core/comma_locale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace morvane {
namespace {

// What one run of the program left behind. RunKeys fills it, and the tests compare its three parts
// separately.
struct KeysRun {
    std::string out;
    std::string err;
    // Stays -1 unless the command exited normally. Exit codes lie between 0 and 255, so -1 cannot
    // be mistaken for one.
    int status = -1;
};

// Returns the file's bytes as one string. A file that cannot be opened gives an empty string, so a
// missing output file looks the same as an empty one here.
std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wraps an argument in single quotes for the shell. A quote inside it closes the string, adds an
// escaped quote and opens the string again, so a'b becomes 'a'\''b'. An empty argument becomes ''
// and still reaches the program, which the empty --separator case of MalformedCommandLines relies
// on.
std::string Quoted(const std::string &arg)
{
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs morvane-keys with `args`, feeding `script`; `environment` is put
// before the command (for instance "LC_ALL=C").
KeysRun RunKeys(const std::vector<std::string> &args, const std::string &script,
                const std::string &environment = "LC_ALL=C")
{
    // The process id keeps test processes that run side by side out of each other's files. Runs
    // within one process follow one another, so they can use the same three names again.
    const std::string base = ::testing::TempDir() + "/keys_protocol_" + std::to_string(getpid());
    {
        // The stream lives in its own block so that it is closed, and the script fully written,
        // before the command below opens the file.
        std::ofstream in(base + ".in", std::ios::binary);
        in << script;
    }
    // `environment` goes in unquoted because it may hold several assignments, which the shell must
    // split into separate words for env. MORVANE_KEYS_PROGRAM has to be a string literal, as it is
    // joined to the one before it.
    std::string command = "env " + environment + " " MORVANE_KEYS_PROGRAM;
    for (const std::string &arg : args)
        command += " " + Quoted(arg);
    // The two output streams go to separate files, so a message on standard error cannot disturb
    // the exact comparison of standard output.
    command += " <" + base + ".in >" + base + ".out 2>" + base + ".err";
    const int raw = std::system(command.c_str());
    KeysRun run;
    // std::system returns a wait status, not an exit code, so it has to be unpacked: an exit code
    // of 2 usually arrives as 512. Anything but a normal exit is reported as -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Both files must be read before the loop below deletes them.
    run.out = ReadAll(base + ".out");
    run.err = ReadAll(base + ".err");
    for (const char *suffix : {".in", ".out", ".err"})
        std::remove((base + suffix).c_str());
    return run;
}

// Splits at white space. An empty text gives no words, so a row with empty `args` adds no options,
// and an option value containing a blank cannot be written in a row.
std::vector<std::string> Words(const std::string &text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Applying it twice gives the character back, so two different characters can never become the
// same one.
char Swapped(char c) { return c == ',' ? '.' : c == '.' ? ',' : c; }

// Swaps "," and "."; in an error line the box's full stop stays.
std::string SwapSeparators(const std::string &text)
{
    std::string out;
    std::istringstream in(text);
    // std::getline drops the line end and the loop adds one back. A last line without a line end
    // therefore gains one, which is harmless for a row's `args` because Words splits at white
    // space anyway.
    for (std::string line; std::getline(in, line);) {
        // The full stop belongs to the message and not to a number, so it is the same for both
        // separators: "error: Floating point overflow." must not end in a comma. Only the last
        // character is exempt; others in the line are still swapped.
        const bool fullStop = line.rfind("error: ", 0) == 0 && !line.empty() && line.back() == '.';
        // Going byte by byte is enough for UTF-8, since no byte of a longer character equals ","
        // or ".". The three bytes of the euro sign pass through unchanged.
        for (std::size_t i = 0; i < line.size(); ++i)
            out += fullStop && i + 1 == line.size() ? '.' : Swapped(line[i]);
        out += '\n';
    }
    return out;
}

// One script with the output it must give, written for the "," run. For example, the script
// "2+3*\n4=\n" has two lines and expects two display lines, 5,00 after the "*" and 20,00 after the
// "=".
struct KeysRow {
    // Names the row in a failure message, which would otherwise not tell which row of the table
    // failed.
    const char *what;
    const char *args;   // besides --separator
    // Each line is one step, and ends with "\n". A backslash meant for the program is doubled
    // here, so "\\b" reaches it as the backspace escape.
    const char *script;
    // The whole of standard output, compared exactly. Each script line that is neither empty nor a
    // "#" comment ends with a display line, so a new row must list those too. Error boxes appear
    // here as "error:" lines, because the program prints them to standard output.
    const char *output;
};

// The calculator engine, typed and clicked.
const KeysRow kEngineRows[] = {
    {"a digit replaces the first 0", "", "7\n", "display: 7\n"},
    {"leading zeros vanish", "", "005\n", "display: 5\n"},
    {"a new calculator shows 0", "", ":copy\n", "clipboard: 0\ndisplay: 0\n"},
    {"comments and empty lines print nothing", "", "# a note\n\n7\n", "display: 7\n"},
    {"subtraction", "", "9-4=\n", "display: 5,00\n"},
    {"division", "", "9/4=\n:copy\n", "display: 2,25\nclipboard: 2,25\ndisplay: 2,25\n"},
    {"per cent", "", "200%15=\n", "display: 30,00\n"},
    {"strictly left to right", "", "2+3*\n4=\n", "display: 5,00\ndisplay: 20,00\n"},
    {"equals after equals repeats nothing", "", "9-4==\n", "display: 5,00\n"},
    {"the display is the second operand", "", "5+=\n", "display: 10,00\n"},
    {"the accumulator holds the rounded value", "", "1/3=\n*3=\n",
     "display: 0,33\ndisplay: 0,99\n"},
    {"division by zero enters the error state", "", "5/0=\n7\n+\nc\n",
     "display: Error\ndisplay: Error\ndisplay: Error\ndisplay: 0\n"},
    {"C forgets the waiting operator", "", "5/0\n=\nC\n2=\n",
     "display: 0\ndisplay: Error\ndisplay: 0\ndisplay: 2\n"},
    {"functions in the error state fail at the reading", "", "5/0=\nQ\n",
     "display: Error\nerror: 'Error' is not a valid floating point value.\ndisplay: Error\n"},
    {"every reading function in the error state", "", "5/0=\nTIOVDFP\xE2\x82\xAC\n",
     "display: Error\n"
     "error: 'Error' is not a valid floating point value.\n"
     "error: 'Error' is not a valid floating point value.\n"
     "error: 'Error' is not a valid floating point value.\n"
     "error: 'Error' is not a valid floating point value.\n"
     "error: 'Error' is not a valid floating point value.\n"
     "error: 'Error' is not a valid floating point value.\n"
     "error: 'Error' is not a valid floating point value.\n"
     "error: 'Error' is not a valid floating point value.\n"
     "display: Error\n"},
    {"recall, Pi and memory clear in the error state", "", "3D\n5/0=\nR@\nE\n:memory\n",
     "display: 3\ndisplay: Error\ndisplay: Error\ndisplay: Error\nmemory: 0\ndisplay: Error\n"},
    {"the slider in the error state", "", "5/0=\n:slider 5\n",
     "display: Error\nerror: 'Error' is not a valid floating point value.\ndisplay: Error\n"},
    {"tangent", "", "45T\n90T\nC\n270T\nC\n90#T\nC\n0T\n180T\n",
     "display: 1,00\ndisplay: Error\ndisplay: 0\ndisplay: Error\ndisplay: 0\ndisplay: Error\n"
     "display: 0\ndisplay: 0,00\ndisplay: 0,00\n"},
    {"tangent of a huge angle", "", "5+\n200000000000T\n=\n",
     "display: 5\nerror: Invalid floating point operation.\ndisplay: 200000000000\n"
     "display: 200000000005,00\n"},
    {"sine and cosine", "", "30I\n60O\n", "display: 0,50\ndisplay: 0,50\n"},
    {"sine and cosine of huge radians are 0", "", ":paste 1E300\nI\n:paste -1E300\nO\n",
     "display: 1E300\ndisplay: 0,00\ndisplay: -1E300\ndisplay: 0,00\n"},
    {"a function completes the addition", "", "2+30I\n", "display: 2,50\n"},
    {"after a function a digit begins a new number", "", "9V\n5\n",
     "display: 0,11\ndisplay: 5\n"},
    {"reciprocal of zero", "", "0V\n", "display: Error\n"},
    {"sign then root of a negative number", "", "4#\nQ\n", "display: -4,00\ndisplay: Error\n"},
    {"root passes nothing", "", "2+9\nQ\n=\n", "display: 9\ndisplay: 3,00\ndisplay: 5,00\n"},
    {"a digit after the root is appended", "", "2+9Q1\n", "display: 3,001\n"},
    {"twenty-two digits fit, the twenty-third beeps", "", "1234567890123456789012\n3\n",
     "display: 1234567890123456789012\nbeep\ndisplay: 1234567890123456789012\n"},
    {"twenty-two characters with twelve decimals", "--precision 12", "123456789,5*1=\n",
     "display: 123456789,500000000000\n"},
    {"a result too long is refused; the operator stores the old display", "--precision 12",
     "1234567890*1=\n+1=\n", "beep\ndisplay: 1\ndisplay: 2,000000000000\n"},
    {"a refused result, then the function passes equals on the old display", "--precision 12",
     "1234567890D\nC2+R\n", "display: 1234567890\nbeep\ndisplay: 4,000000000000\n"},
    {"the Pi key's short value", "--precision 12", "@\n", "display: 3,141592650000\n"},
    {"ten to the eighteenth", "", "1000000000*1000000000=\n", "display: 1E18\n"},
    {"ten to the twenty-second", "", "100000000000*100000000000=\n", "display: 1E22\n"},
    {"the slider shows the display again", "", "1/3=\n:slider 5\n",
     "display: 0,33\ndisplay: 0,33000\n"},
    {"the slider completes the operation, unless it stays", "", "5+3\n:slider 2\n:slider 3\n",
     "display: 3\ndisplay: 3\ndisplay: 8,000\n"},
    {"add to memory and recall", "", "5+3D\n:memory\nR\n",
     "display: 8,00\nmemory: 3\ndisplay: 8,00\ndisplay: 3,00\n"},
    {"subtract from memory", "", "2D\n7F\n:memory\n",
     "display: 2\ndisplay: 7\nmemory: -5\ndisplay: 7\n"},
    {"recall completes the addition", "", "3D\nC\n2+R\n",
     "display: 3\ndisplay: 0\ndisplay: 5,00\n"},
    {"decimal key after an operator", "", "5+,3=\n", "display: 10,30\n"},
    {"decimal key on a new calculator", "", ",5\n", "display: 0,5\n"},
    {"decimal key after a result", "", "12+0=\n,5\n", "display: 12,00\ndisplay: 12,005\n"},
    {"only one separator", "", "1,,2,3\n", "display: 1,23\n"},
    {"sign of zero (a line cannot begin with #)", "", "0#\n:button ButtonSign\n",
     "display: 0,00\ndisplay: 0,00\n"},
    {"backspace to zero", "", "7\\b\n", "display: 0\n"},
    {"backspace leaves a lone minus", "", "5#\\b\\b\\b\\b\n+\n7\n",
     "display: -\nerror: '-' is not a valid floating point value.\ndisplay: -\ndisplay: 7\n"},
    {"a failed reading with an operation waiting keeps the state", "", "2+5#\\b\\b\\b\\b\n+\n7=\n",
     "display: -\nerror: '-' is not a valid floating point value.\ndisplay: -\n"
     "display: -5,00\n"},
    {"an error mid-line, typing goes on", "", "5#\\b\\b\\b\\b+7\n",
     "error: '-' is not a valid floating point value.\ndisplay: 7\n"},
    {"lower-case letters", "", "9q\n5c\n", "display: 3,00\ndisplay: 0\n"},
    {"windows to open", "", "?MAma\n",
     "open: help\nopen: monthly\nopen: annual\nopen: monthly\nopen: annual\ndisplay: 0\n"},
    {"characters without a key do nothing", "", "5x y!\n", "display: 5\n"},
    {"a backslash does nothing", "", "5\\\\\n", "display: 5\n"},
    {"overflow keeps everything", "", ":paste 1E300\n*\n=\n:memory\n",
     "display: 1E300\ndisplay: 1E300\nerror: Floating point overflow.\ndisplay: 1E300\n"
     "memory: 0\ndisplay: 1E300\n"},
    {"overflow of the memory", "", ":paste 1E308\nDD\n:memory\n",
     "display: 1E308\nerror: Floating point overflow.\ndisplay: 1E308\nmemory: 1E308\n"
     "display: 1E308\n"},
    {"keypad buttons", "",
     ":button Button7\n:button ButtonAdd\n:button Button3\n:button ButtonComma\n:button Button5\n"
     ":button ButtonEq\n:button ButtonSign\n:button ButtonMult\n:button Button2\n:button ButtonDiv\n"
     ":button Button4\n:button ButtonSub\n:button Button1\n:button Porc\n:button Button9\n"
     ":button ButtonEq\n:button ButtonC\n",
     "display: 7\ndisplay: 7\ndisplay: 3\ndisplay: 3,\ndisplay: 3,5\ndisplay: 10,50\n"
     "display: -10,50\ndisplay: -10,50\ndisplay: 2\ndisplay: -21,00\ndisplay: 4\n"
     "display: -5,25\ndisplay: 1\ndisplay: -6,25\ndisplay: 9\ndisplay: -0,56\ndisplay: 0\n"},
    {"function buttons", "",
     "16\n:button Raiz\n:button invs\n:button masm\n:button Pis\n:button Menosm\n:memory\n"
     ":button mr\n:button Mc\n:memory\n"
     "30\n:button Sins\n60\n:button coss\n45\n:button Tans\n",
     "display: 16\ndisplay: 4,00\ndisplay: 0,25\ndisplay: 0,25\ndisplay: 3,14\ndisplay: 3,14\n"
     "memory: -2,89\ndisplay: 3,14\ndisplay: -2,89\ndisplay: -2,89\nmemory: 0\ndisplay: -2,89\n"
     "display: 30\ndisplay: 0,50\ndisplay: 60\ndisplay: 0,50\ndisplay: 45\ndisplay: 1,00\n"},
    {"paste shows a number unchanged", "", ":paste  12,50 \n+1=\n",
     "display:  12,50 \ndisplay: 13,50\n"},
    {"paste ignores what is no number", "", "5\n:paste abc\n:paste\n:paste 1E400\n:paste 5.5,\n",
     "display: 5\ndisplay: 5\ndisplay: 5\ndisplay: 5\ndisplay: 5\n"},
    {"paste has no length limit, typing has", "", "5\n:paste 1234567890123456789012345\n6\n",
     "display: 5\ndisplay: 1234567890123456789012345\nbeep\n"
     "display: 1234567890123456789012345\n"},
    {"paste leaves the error state", "", "5/0=\n:paste 7\n1\n",
     "display: Error\ndisplay: 7\ndisplay: Error\n"},
};

// The euro row.
const KeysRow kEuroRows[] = {
    {"national currency to euros", "", "1000\n:button BEuro\n", "display: 1000\ndisplay: 6,01\n"},
    {"the euro sign converts to euros", "", "1000\xE2\x82\xAC\n", "display: 6,01\n"},
    {"euros to national currency", "", "1P\n", "display: 166,39\n"},
    {"with three decimals", "--precision 3", "1P\n", "display: 166,386\n"},
    {"the conversion completes the addition", "", "2+1P\n", "display: 168,39\n"},
    {"a currency of the list", "", ":currency 9\n100\n:button BEuro\n",
     "rate: 1936,27\ndisplay: 0\ndisplay: 100\ndisplay: 0,05\n"},
    {"every currency's text", "",
     ":currency 0\n:currency 1\n:currency 2\n:currency 3\n:currency 4\n:currency 5\n"
     ":currency 6\n:currency 7\n:currency 8\n:currency 9\n:currency 10\n:currency 11\n",
     "rate: 166,386\ndisplay: 0\nrate: 13,7603\ndisplay: 0\nrate: 340,75\ndisplay: 0\n"
     "rate: 200,482\ndisplay: 0\nrate: 2,20371\ndisplay: 0\nrate: 40,3399\ndisplay: 0\n"
     "rate: 6,55957\ndisplay: 0\nrate: 40,3399\ndisplay: 0\nrate: 0,787564\ndisplay: 0\n"
     "rate: 1936,27\ndisplay: 0\nrate: 1,95583\ndisplay: 0\nrate: 5,94573\ndisplay: 0\n"},
    {"a typed rate that is no number is replaced", "", ":rate 2\n:rate 166.386\n2P\n",
     "rate: 2\ndisplay: 0\nrate: 2\ndisplay: 0\ndisplay: 4,00\n"},
    {"a typed rate beyond a double is replaced", "", ":rate 1E400\n:rate\n",
     "rate: 166,386\ndisplay: 0\nrate: 166,386\ndisplay: 0\n"},
    {"a typed rate is taken as typed", "", ":rate 3,50\n2P\n",
     "rate: 3,50\ndisplay: 0\ndisplay: 7,00\n"},
    {"a negative rate is taken", "", ":rate -2\n3P\n", "rate: -2\ndisplay: 0\ndisplay: -6,00\n"},
    {"a rate of 0", "", ":rate 0\n5\n:button BEuro\nC\n:button BEuro\n5P\n",
     "rate: 0\ndisplay: 0\ndisplay: 5\nerror: Floating point division by zero.\ndisplay: 5\n"
     "display: 0\nerror: Invalid floating point operation.\ndisplay: 0\ndisplay: 0,00\n"},
    {"a division by a zero rate passes no equals", "", ":rate 0\n2+5\xE2\x82\xAC\n=\n",
     "rate: 0\ndisplay: 0\nerror: Floating point division by zero.\ndisplay: 5\ndisplay: 7,00\n"},
    {"a currency replaces a typed rate", "", ":rate 7\n:currency 1\n1P\n",
     "rate: 7\ndisplay: 0\nrate: 13,7603\ndisplay: 0\ndisplay: 13,76\n"},
    {"conversion in the error state", "", "5/0=\nP\n1\nC1P\n",
     "display: Error\nerror: 'Error' is not a valid floating point value.\ndisplay: Error\n"
     "display: Error\ndisplay: 166,39\n"},
    {"the starting rate", "--rate 2,5", "2P\n", "display: 5,00\n"},
};

// The parameter is the decimal separator of the run. Every TEST_P below therefore goes through its
// table once for each separator.
class KeysProtocolTest : public ::testing::TestWithParam<char> {
protected:
    // Starts a new process for each row, so no memory, rate or display carries over from one row
    // to the next. The checks are EXPECT and not ASSERT, so a failing row does not hide the rows
    // after it.
    void RunRows(const KeysRow *rows, std::size_t count)
    {
        const bool point = GetParam() == '.';
        for (std::size_t i = 0; i < count; ++i) {
            const KeysRow &row = rows[i];
            // Arguments, script and expected output must all pass through this, or the "." run
            // would mix the two notations. For the row "9/4=" the expected 2,25 becomes 2.25.
            // Input that is wrong on purpose stays wrong: ":rate 166.386" turns into ":rate
            // 166,386", which is no number when "." is the separator.
            const auto local = [&](const char *text) {
                return point ? SwapSeparators(text) : std::string(text);
            };
            // The separator is always given, so the rows do not depend on the locale. It comes
            // straight from the parameter and must not be swapped.
            std::vector<std::string> args{"--separator", std::string(1, GetParam())};
            // The swap reaches option values as well: "--rate 2,5" is passed as "--rate 2.5" in
            // the second run.
            for (const std::string &word : Words(local(row.args)))
                args.push_back(word);
            const KeysRun run = RunKeys(args, local(row.script));
            // Standard error is shown with the failure because it holds the reason when the
            // program stops at a step it does not understand.
            EXPECT_EQ(run.status, 0) << row.what << "\n" << run.err;
            EXPECT_EQ(run.out, local(row.output)) << row.what;
        }
    }
};

// std::size takes the row count from the table itself, so a new row is run without any change
// here.
TEST_P(KeysProtocolTest, Engine) { RunRows(kEngineRows, std::size(kEngineRows)); }
TEST_P(KeysProtocolTest, Euro) { RunRows(kEuroRows, std::size(kEuroRows)); }

// Runs both tables for each of the two separators.
INSTANTIATE_TEST_SUITE_P(Separators, KeysProtocolTest, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char> &info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // separator character itself cannot serve as the name.
                             return info.param == ',' ? std::string("Comma") : std::string("Point");
                         });

// "." is the decimal key whatever the separator; "," is one only when it is the separator.
TEST(KeysProtocol, PointIsAlwaysTheDecimalKey)
{
    // The key typed is "." but the display shows the separator in use, so 0,5 is expected and not
    // 0.5.
    EXPECT_EQ(RunKeys({"--separator", ","}, ".5\n").out, "display: 0,5\n");
    // Here "," is not a key at all and is ignored, which leaves just the 5.
    EXPECT_EQ(RunKeys({"--separator", "."}, ",5\n").out, "display: 5\n");
}

TEST(KeysProtocol, TwoByteSeparator)
{
    // The separator is one character of two bytes. The first line types 1, the separator and 5,
    // then goes back twice and must end at 1; a backspace that removed single bytes would leave
    // half a character behind. The literal is split before the 5 because the hex escape would
    // otherwise take that digit in.
    const KeysRun run = RunKeys({"--separator", "\xD9\xAB"}, "1\xD9\xAB" "5\\b\\b\n.5\n");
    EXPECT_EQ(run.out, "display: 1\ndisplay: 1\xD9\xAB" "5\n");
}

TEST(KeysProtocol, SeparatorFromTheLocale)
{
    // No --separator is given, so the program has to ask the locale. The C locale has a decimal
    // point.
    EXPECT_EQ(RunKeys({}, "1/4=\n", "LC_ALL=C").out, "display: 0.25\n");
    // Empty when the locale could not be made on this machine. The test is then skipped and does
    // not fail.
    const std::optional<test::CommaLocale> locale = test::MakeCommaLocale();
    if (!locale)
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    // LC_ALL takes precedence over LC_NUMERIC, so it is emptied, which counts as not set. LOCPATH
    // tells the C library where to look for the locale made above.
    const std::string environment =
        "LC_ALL= LANG= LOCPATH=" + locale->path + " LC_NUMERIC=" + locale->name;
    EXPECT_EQ(RunKeys({}, "1/4=\n", environment).out, "display: 0,25\n");
}

TEST(KeysProtocol, MalformedStepsStopTheRun)
{
    // One example of each way a step can be wrong: an unknown command or button, a number out of
    // range, text that is no number, a missing argument, an argument where none is taken, an
    // unknown escape, and a backslash at the end of the line.
    const char *steps[] = {":bogus",     ":slider 13", ":slider x", ":slider",  ":currency 12",
                           ":currency",  ":button Nope", ":button", "5\\x",     "5\\",
                           ":copy now",  ":memory 1"};
    for (const char *step : steps) {
        // The bad step stands between two good ones. The 7 must be shown, the bad step must print
        // nothing, and the 8 must never be reached. This also shows that "5\\x" does not type its
        // 5 before the escape is found to be wrong.
        const KeysRun run = RunKeys({"--separator", ","}, std::string("7\n") + step + "\n8\n");
        EXPECT_EQ(run.status, 2) << step;
        EXPECT_EQ(run.out, "display: 7\n") << step;
        EXPECT_FALSE(run.err.empty()) << step;
    }
}

TEST(KeysProtocol, MalformedCommandLines)
{
    // Each case is wrong for one reason, with "," already set as the separator. That is why "1.5"
    // is no valid rate here. "1E400" is beyond the range of a double, 13 is above the highest
    // precision of 12, and the last case lacks its value.
    const std::vector<std::vector<std::string>> lines = {
        {"--separator", "ab"}, {"--separator", ""},  {"--precision", "13"}, {"--precision", "-1"},
        {"--precision", "x"},  {"--rate", "1.5"},    {"--rate", "1E400"},   {"--bogus"},
        {"--precision"},
    };
    for (const auto &args : lines) {
        // The valid separator comes first, so in the cases that give --separator again the option
        // is read a second time and must still be checked.
        std::vector<std::string> full{"--separator", ","};
        full.insert(full.end(), args.begin(), args.end());
        // The script is valid on its own, so a command line accepted by mistake would show up as
        // "display: 7" with status 0.
        const KeysRun run = RunKeys(full, "7\n");
        EXPECT_EQ(run.status, 2) << args[0];
        // Empty output proves that the command line is checked in full before the first step runs.
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_FALSE(run.err.empty()) << args[0];
    }
}

} // namespace
} // namespace morvane
