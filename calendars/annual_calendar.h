// The annual calendar window: a year view under a panel with the year, with
// buttons and the keys A, S, R, T moving one or five years.
#pragma once

#include "calendars/calendar_window.h"
#include "core/locale_data.h"
#include "core/time_source.h"

class QLabel;
class QToolButton;

namespace morvane {

class TDRYearCal;

class TFCalAnual : public CalendarWindow {
    Q_OBJECT
public:
    // A top-level window owned by owner (it closes with it); deleted when closed.
    // clock gives today's date (it must outlive the window).
    TFCalAnual(QWidget *owner, const LocaleData &locale, const TimeSource &clock);

    // Shown on 1999, the year the tray opens it on.
    static TFCalAnual *OpenOnFirstYear(QWidget *owner, const LocaleData &locale, const TimeSource &clock);
    // Shown on that year.
    static TFCalAnual *OpenOn(QWidget *owner, const LocaleData &locale, const TimeSource &clock,
                              int year);

    // The forward button's move, which the key A runs too.
    void advanceClick() { RunMove(kAdvance); }
    // Back to the current year.
    void AnoClick();

    QLabel *Ano = nullptr;
    QToolButton *advance = nullptr;
    TDRYearCal *Calendario = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // One year or five back (negative) or forward.
    void Move(int years) override;

private:
    LocaleData locale_;
    const TimeSource &clock_;
};

} // namespace morvane
