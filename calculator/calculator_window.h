// The calculator window. A key press in any of its controls is previewed by an
// application event filter: key -> FormKeyPress -> CalculatorEngine, which
// formats results with the precision slider's decimals (number text rules)
// and hands the display text back through DisplayChanged -> resultLabel. The
// character then goes on to the focused control. Buttons pass their key code
// (keypad) or call their engine handler (functions) the same way.
#pragma once

#include "core/app_state.h"
#include "core/calculator_engine.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace morvane {

class BevelPanel;
class ButtonCaption;
class PictureDecode;
class DecorativeLabel;
class DigitalClock;
class FocusableLabel;
class LinkLabel;
class PicturePanel;

class TCalculator : public QWidget, private CalculatorHost {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 475;
    static constexpr int kClientHeight = 543;

    // A top-level window owned by controlWindow (may be null); the windows it
    // opens are owned by it and close with it.
    TCalculator(QWidget *controlWindow, AppState &state);
    ~TCalculator() override; // FormDestroy

    // The opener sets the slider without reformatting the display (0..12).
    void SetPrecision(int decimals);

    // Handlers, named after their control and event.
    void CalcButtonClick(QAbstractButton *sender);
    void FormKeyPress(char32_t &key);
    void BitCopiarClick();
    void BitPegarClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void anoClick();
    void mesClick();
    void Image1Click();
    void ValEuroExit();
    void ComEuroChange(int index);
    void PrecisionChange();
    // The date refresh: runs on every paint, once at creation, whenever the
    // window is shown, exposed, restored or activated, and at midnight.
    void fecha();

    const CalculatorEngine &Engine() const { return engine_; }

    // Seams for tests: what ends the program when the window closes without
    // the tray, and the picture chooser. Today's date and the clock's time
    // come from the state's time source.
    std::function<void()> endProgram;
    std::function<std::optional<QString>(QWidget *, const QString &)> choosePicture;

    // Controls others reach.
    BevelPanel *DisplayPanel = nullptr;
    BevelPanel *Panel3 = nullptr;
    FocusableLabel *resultLabel = nullptr;
    BevelPanel *MainPanel = nullptr;
    QPushButton *ButtonEq = nullptr;
    QSlider *Precision = nullptr;
    BevelPanel *Panel1 = nullptr;
    QLineEdit *ValEuro = nullptr;
    DecorativeLabel *Label2 = nullptr;
    QComboBox *ComEuro = nullptr;
    QPushButton *BitCopiar = nullptr;
    QPushButton *BitPegar = nullptr;
    DigitalClock *RxClock1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    PicturePanel *Image1 = nullptr;
    DecorativeLabel *dia = nullptr;
    QLabel *Label1 = nullptr;
    LinkLabel *ASLink1 = nullptr;
    QLabel *DiaSemana = nullptr;
    QPushButton *ano = nullptr;
    ButtonCaption *anoCaption = nullptr; // the year
    QPushButton *mes = nullptr;
    ButtonCaption *mesCaption = nullptr; // the month

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override; // FormClose

private:
    // CalculatorHost
    void DisplayChanged(const std::string &text) override;
    void Beep() override;
    int SliderPosition() const override;
    void StorePrecision(int decimals) override;
    void OpenHelp() override;
    void OpenMonthly() override;
    void OpenAnnual() override;

    void BuildDisplay();
    void BuildKeypad();
    void BuildFunctionButtons();
    void BuildEuroRow();
    void BuildLowerArea();
    // The start picture decodes while the window is built; ShowStartPicture
    // takes it at once if it is ready, or when it is.
    void DecodeStartPicture();
    void ShowStartPicture();
    void SelectRateFieldLater();
    void StoreSliderPosition();
    bool IsPreviewTarget(QObject *watched) const;

    QPointer<QWidget> controlWindow_;
    AppState &state_;
    CalculatorEngine engine_;
    QString lastChosenPicture_;
    std::unique_ptr<PictureDecode> startPicture_;
    QDeadlineTimer startPictureDeadline_;
    bool choosingPicture_ = false;
};

} // namespace morvane
