// The calculator engine: key codes in, display text out. A left-to-right
// calculator; every result passes through the display text, formatted with the
// precision slider's decimals, and operands are read back from that text.
//
// The engine belongs to one calculator window, which implements CalculatorHost.
// Errors are thrown (ConvertError, OverflowError, ZeroDivideError,
// InvalidOperationError) and end the operation where they arise; the caller
// reports them in the error box. A calculation that cannot be done is no
// exception: the engine enters EntryState::Error and shows "Error".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvane {

enum class EntryState : std::uint8_t { NewNumber = 0, Editing = 1, Error = 2 };

class CalculatorHost {
public:
    virtual ~CalculatorHost() = default;
    virtual void DisplayChanged(const std::string &text) = 0; // caption of resultLabel
    virtual void Beep() = 0;                                  // the system's error beep
    virtual int SliderPosition() const = 0;                   // decimals, 0 to 12
    virtual void StorePrecision(int decimals) = 0;            // line 2 of OptionsList
    virtual void OpenHelp() = 0;
    virtual void OpenMonthly() = 0;
    virtual void OpenAnnual() = 0;
};

class CalculatorEngine {
public:
    static constexpr std::size_t kMaxDisplayLength = 22;
    static constexpr const char *kErrorText = "Error";

    // memoryValue and euroRate are program-wide and shared by every calculator.
    CalculatorEngine(CalculatorHost &host, char32_t separator, double &memoryValue,
                     double &euroRate);

    void ClearCalculator();

    // The key handler. The key is left unchanged: it goes on to the focused control.
    void FormKeyPress(char32_t &key);
    void FormKeyPress(char32_t &&key) { FormKeyPress(key); }

    void RaizClick();
    void invsClick();
    void SinsClick();
    void cossClick();
    void TansClick();
    void PisClick();
    void mrClick();
    void masmClick();
    void MenosmClick();
    void McClick();
    void BEuroClick();
    void BPesetaClick();

    // The slider has moved to a new position (read from the host).
    void PrecisionChange();

    // Shows `text` unchanged when it reads as a number; returns whether it did.
    bool Paste(const std::string &text);

    // The currency list: item `index` was selected; returns the rate field's new text.
    std::string ComEuroChange(int index);
    // The rate field lost the focus with `fieldText`; returns the text that
    // replaces it, selected, when the text was refused.
    std::optional<std::string> ValEuroExit(const std::string &fieldText);
    // The rate field's text for the current rate.
    std::string EuroRateText() const;

    const std::string &DisplayText() const { return display_; }
    EntryState State() const { return state_; }
    double Accumulator() const { return accumulator_; }
    char PendingOperator() const { return pending_; }

private:
    void ShowNumber(double x);
    void SetDisplay(const std::string &text);
    void SetDisplayUnchecked(const std::string &text);
    double DisplayValue() const;
    void Operator(char key);
    void Digit(char key);
    void DecimalKey();
    void Backspace();
    void ChangeSign();
    void PassEquals();
    void EnterError();

    CalculatorHost &host_;
    char32_t separator_;
    double &memory_;
    double &euroRate_;
    EntryState state_ = EntryState::NewNumber;
    double accumulator_ = 0;
    char pending_ = 0;
    std::string display_ = "0";
};

} // namespace morvane
