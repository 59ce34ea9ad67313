// The monthly calendar window: a month grid under the month's name and year,
// with buttons and the keys A, S, R, T moving one or three months.
#pragma once

#include "calendars/calendar_window.h"
#include "core/locale_data.h"
#include "core/time_source.h"

class QToolButton;

namespace morvane {

class DecorativeLabel;
class MonthGrid;

class TFCalMens : public CalendarWindow {
    Q_OBJECT
public:
    // A top-level window owned by owner (it closes with it); deleted when closed.
    // clock gives today's date (it must outlive the window).
    TFCalMens(QWidget *owner, const LocaleData &locale, const TimeSource &clock);

    // Shown on today's date.
    static TFCalMens *OpenToday(QWidget *owner, const LocaleData &locale, const TimeSource &clock);
    // Shown on that month of that year. When the date cannot be set the window
    // is destroyed unshown and DateEncodeError propagates.
    static TFCalMens *OpenOn(QWidget *owner, const LocaleData &locale, const TimeSource &clock,
                             int year, int month);

    // Shows the grid's month and year in the labels.
    void Texto();
    // The forward button's move, which the key A runs too.
    void AdvanceClick() { RunMove(kAdvance); }

    DecorativeLabel *mes = nullptr;
    DecorativeLabel *ano = nullptr;
    QToolButton *Advance = nullptr;
    QWidget *Bevel1 = nullptr;
    MonthGrid *Calendario = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // One month or three back (negative) or forward; the day stays.
    void Move(int months) override;

private:
    LocaleData locale_;
};

} // namespace morvane
