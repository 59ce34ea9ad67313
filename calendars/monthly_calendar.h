// The monthly calendar window: a month grid under the month's name and year,
// with buttons and the keys A, S, R, T moving one or three months.
#pragma once

#include "core/locale_data.h"
#include "core/time_source.h"

#include <QWidget>

class QToolButton;

namespace morvane {

class DecorativeLabel;
class MonthGrid;

class TFCalMens : public QWidget {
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

    void Texto();
    void BackClick();
    void AdvanceClick();
    void RbackClick();
    void RAdvanceClick();
    void FormKeyPress(QChar key);

    QToolButton *Back = nullptr;
    QToolButton *Rback = nullptr;
    DecorativeLabel *mes = nullptr;
    DecorativeLabel *ano = nullptr;
    QToolButton *RAdvance = nullptr;
    QToolButton *Advance = nullptr;
    QWidget *Bevel1 = nullptr;
    MonthGrid *Calendario = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormClose();
    // One month or three back (negative) or forward; the day stays.
    void MoveMonths(int months);

    LocaleData locale_;
};

} // namespace morvane
