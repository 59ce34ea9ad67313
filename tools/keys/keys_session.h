// One calculator driven by text steps, as morvane-keys reads them from its
// input: typed characters, or ":command" lines for clicks, the slider, the
// clipboard and the euro row. Everything the window would show is printed.
#pragma once

#include "core/calculator_engine.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace morvane {

// A step or command line that is not understood; nothing of it has run.
class MalformedStep : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeysSession : private CalculatorHost {
public:
    KeysSession(std::ostream &out, char32_t separator, int precision, double euroRate);

    // Runs one input line and prints its output, ending with "display: ...".
    // Empty lines and "#" comments print nothing. Throws MalformedStep.
    void RunLine(const std::string &line);

private:
    void DisplayChanged(const std::string &) override {}
    void Beep() override;
    int SliderPosition() const override { return slider_; }
    void StorePrecision(int decimals) override { precisionLine_ = std::to_string(decimals); }
    void OpenHelp() override;
    void OpenMonthly() override;
    void OpenAnnual() override;

    void RunCommand(const std::string &command, const std::string &argument, bool hasArgument);
    void TypeKeys(const std::u32string &keys);
    void ClickButton(const std::string &name);
    template <typename Action> void Guarded(Action action);

    std::ostream &out_;
    char32_t separator_;
    int slider_;
    double memory_ = 0;
    double euroRate_;
    CalculatorEngine engine_;
    std::string rateField_;
    std::string precisionLine_;
};

} // namespace morvane
