/*
 * Turns lines of text into actions on one calculator engine and prints the results. A plain line
 * is decoded, its escapes are translated and its characters are typed one by one; a line starting
 * with ":" is split into a command and its argument. The engine calls back through the host
 * methods, so beeps and opened windows are printed while an action runs, ahead of the line's
 * closing display line. Errors from the engine are printed and the session goes on, whereas a
 * MalformedStep leaves RunLine before that display line.
 */
#include "tools/keys/keys_session.h"

#include "core/engine_buttons.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/utf8.h"

#include <exception>
#include <optional>

namespace morvane {

namespace {

// A whole number from `low` to `high`, in plain decimal digits, or nothing.
std::optional<int> SmallNumber(const std::string &text, int low, int high)
{
    // Three digits at most keep the value below 1000, so the sum cannot overflow. Signs and blanks
    // fail the digit test below.
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

// Members are initialised in the order the header declares them, so memory_ and euroRate_ must
// stay ahead of engine_, which is given both.
KeysSession::KeysSession(std::ostream &out, char32_t separator, int precision, double euroRate)
    : out_(out), separator_(separator), slider_(precision), euroRate_(euroRate),
      engine_(*this, separator, memory_, euroRate_)
{
    engine_.ClearCalculator();
    rateField_ = engine_.EuroRateText();
}

void KeysSession::Beep() { out_ << "beep\n"; }
void KeysSession::OpenHelp() { out_ << "open: help\n"; }
void KeysSession::OpenMonthly() { out_ << "open: monthly\n"; }
void KeysSession::OpenAnnual() { out_ << "open: annual\n"; }

// Runs one user action as the window's error guard would: an error ends the
// action and is shown in the error box, and the program goes on.
template <typename Action> void KeysSession::Guarded(Action action)
{
    // MalformedStep is a std::exception too, so it must be thrown outside a guarded action;
    // inside, it would be printed as an error box and the run would go on.
    try {
        action();
    } catch (const std::exception &error) {
        out_ << "error: " << ErrorBoxText(error.what()) << '\n';
    }
}

void KeysSession::RunLine(const std::string &rawLine)
{
    std::string line = rawLine;
    // Accepts scripts with CR LF line ends.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty() || line[0] == '#')
        return;

    if (line[0] != ':') {
        // Translate the escapes first, so that a malformed line types nothing.
        std::u32string keys;
        const std::u32string chars = Utf8Decode(line);
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] != U'\\') {
                keys += chars[i];
                continue;
            }
            // Only "\b" and "\\" are escapes; a lone backslash at the end is refused too.
            if (i + 1 == chars.size() || (chars[i + 1] != U'b' && chars[i + 1] != U'\\'))
                throw MalformedStep("unknown escape in: " + line);
            keys += chars[++i] == U'b' ? U'\b' : U'\\';
        }
        TypeKeys(keys);
    } else {
        // Only the first blank separates, so further blanks belong to the argument: ":paste  12,50
        // " pastes " 12,50 ".
        const std::size_t blank = line.find(' ');
        const bool hasArgument = blank != std::string::npos;
        const std::string command = line.substr(1, hasArgument ? blank - 1 : std::string::npos);
        const std::string argument = hasArgument ? line.substr(blank + 1) : std::string();
        RunCommand(command, argument, hasArgument);
    }
    out_ << "display: " << engine_.DisplayText() << '\n';
}

void KeysSession::TypeKeys(const std::u32string &keys)
{
    // Each key has its own guard, so the keys after a failing one are still typed.
    for (char32_t key : keys)
        Guarded([&] { engine_.FormKeyPress(key); });
}

void KeysSession::RunCommand(const std::string &command, const std::string &argument,
                             bool hasArgument)
{
    auto noArgument = [&] {
        if (hasArgument)
            throw MalformedStep(":" + command + " takes no argument");
    };

    if (command == "slider") {
        const std::optional<int> position = SmallNumber(argument, 0, 12);
        if (!position)
            throw MalformedStep(":slider needs a position from 0 to 12");
        // As with a real slider, staying at the same position is no change and must not complete a
        // waiting operation.
        if (*position != slider_) {
            // Stored first because PrecisionChange takes no position, and SliderPosition answers
            // from this field.
            slider_ = *position;
            Guarded([&] { engine_.PrecisionChange(); });
        }
    } else if (command == "paste") {
        if (hasArgument)
            Guarded([&] { engine_.Paste(argument); });
    } else if (command == "copy") {
        noArgument();
        out_ << "clipboard: " << engine_.DisplayText() << '\n';
    } else if (command == "button") {
        ClickButton(argument);
    } else if (command == "rate") {
        // The field holds the typed text first, and keeps it unless the engine returns a
        // replacement.
        rateField_ = argument;
        Guarded([&] {
            if (const std::optional<std::string> replacement = engine_.ValEuroExit(rateField_))
                rateField_ = *replacement;
        });
        out_ << "rate: " << rateField_ << '\n';
    } else if (command == "currency") {
        const std::optional<int> index = SmallNumber(argument, 0, 11);
        if (!index)
            throw MalformedStep(":currency needs an item from 0 to 11");
        Guarded([&] { rateField_ = engine_.ComEuroChange(*index); });
        out_ << "rate: " << rateField_ << '\n';
    } else if (command == "memory") {
        noArgument();
        out_ << "memory: " << GeneralNumberText(memory_, separator_) << '\n';
    } else {
        throw MalformedStep("unknown command: :" + command);
    }
}

void KeysSession::ClickButton(const std::string &name)
{
    const EngineButton *button = FindEngineButton(name);
    if (!button)
        throw MalformedStep("unknown button: " + name);
    Guarded([&] { PressEngineButton(engine_, *button); });
}

} // namespace morvane
