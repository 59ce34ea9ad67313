// The annual calendar window: a year view under a panel with the year, with
// buttons and the keys A, S, R, T moving one or five years.
#pragma once

#include "core/locale_data.h"
#include "core/time_source.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace morvane {

class TDRYearCal;

class TFCalAnual : public QWidget {
    Q_OBJECT
public:
    // A top-level window owned by owner (it closes with it); deleted when closed.
    // clock gives today's date (it must outlive the window).
    TFCalAnual(QWidget *owner, const LocaleData &locale, const TimeSource &clock);

    // Shown on the design year, 1999.
    static TFCalAnual *OpenDesign(QWidget *owner, const LocaleData &locale, const TimeSource &clock);
    // Shown on that year.
    static TFCalAnual *OpenOn(QWidget *owner, const LocaleData &locale, const TimeSource &clock,
                              int year);

    void BackClick();
    void advanceClick();
    void RbackClick();
    void RAdvanceClick();
    void AnoClick();
    void FormKeyPress(QChar key);

    QToolButton *Back = nullptr;
    QToolButton *Rback = nullptr;
    QLabel *Ano = nullptr;
    QToolButton *RAdvance = nullptr;
    QToolButton *advance = nullptr;
    TDRYearCal *Calendario = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormClose();
    void moveYear(int step);

    LocaleData locale_;
    const TimeSource &clock_;
};

} // namespace morvane
