// morvane-keys [--separator C] [--precision N] [--rate TEXT]
// Drives one calculator from steps on standard input and prints what it shows.
#include "core/errors.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "core/utf8.h"
#include "tools/keys/keys_session.h"

#include <clocale>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr const char *kUsage = "usage: morvane-keys [--separator C] [--precision N] [--rate TEXT]";

// The rate stays text until all options are read, because its meaning depends on the separator,
// and --separator may come after --rate.
struct Options {
    char32_t separator = U'.';
    int precision = 2;
    std::optional<std::string> rateText;
};

// The decimal separator of the user's LC_NUMERIC locale.
char32_t LocaleSeparator()
{
    // A program starts in the "C" locale; the empty name switches LC_NUMERIC to the one the
    // environment asks for.
    std::setlocale(LC_NUMERIC, "");
    const std::string point = std::localeconv()->decimal_point;
    const std::u32string chars = morvane::Utf8Decode(point);
    // Only the first character counts, with "." as the fallback for an empty text.
    return chars.empty() ? U'.' : chars[0];
}

int Fail(const std::string &message)
{
    std::cerr << "morvane-keys: " << message << '\n' << kUsage << '\n';
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    options.separator = LocaleSeparator();
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name != "--separator" && name != "--precision" && name != "--rate")
            return Fail("unknown option: " + name);
        if (i + 1 == argc)
            return Fail(name + " needs a value");
        // Moves past the value, so the loop goes on with the next option name.
        const std::string value = argv[++i];
        if (name == "--separator") {
            const std::u32string chars = morvane::Utf8Decode(value);
            // Counts characters and not bytes, so a separator of two bytes is accepted.
            if (chars.size() != 1)
                return Fail("--separator takes one character");
            options.separator = chars[0];
        } else if (name == "--precision") {
            // The length and digit tests come first so that std::stoi cannot throw. "13" passes
            // them and fails the range test, while "-1" already fails at its minus sign.
            if (value.empty() || value.size() > 2
                || value.find_first_not_of("0123456789") != std::string::npos
                || std::stoi(value) > 12)
                return Fail("--precision takes a whole number from 0 to 12");
            options.precision = std::stoi(value);
        } else {
            options.rateText = value;
        }
    }

    double rate = morvane::kDefaultEuroRate;
    if (options.rateText) {
        try {
            rate = morvane::ReadNumberText(*options.rateText, options.separator);
        } catch (const morvane::VumoError &error) {
            return Fail("--rate: " + morvane::ErrorBoxText(error.what()));
        }
    }

    morvane::KeysSession session(std::cout, options.separator, options.precision, rate);
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            session.RunLine(line);
        } catch (const morvane::MalformedStep &error) {
            // Flushed so that the output of the earlier steps appears before the message on
            // standard error. The remaining input is not read.
            std::cout.flush();
            std::cerr << "morvane-keys: " << error.what() << '\n';
            return 2;
        }
    }
    return 0;
}
