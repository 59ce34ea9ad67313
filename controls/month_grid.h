// A month shown as a 7 x 7 grid: a header of short day names and six rows of
// day numbers. Only cells with a number can be selected; selecting one sets the day.
#pragma once

#include "core/dates.h"
#include "core/locale_data.h"
#include "core/month_layout.h"
#include "core/time_source.h"

#include <QWidget>

namespace morvane {

class MonthGrid : public QWidget {
    Q_OBJECT
public:
    // clock gives today's date (it must outlive the grid).
    MonthGrid(const LocaleData &locale, const TimeSource &clock, QWidget *parent = nullptr);

    int year() const { return date_.year; }
    int month() const { return date_.month; }
    int day() const { return date_.day; }
    // Each setter ignores the values the month-grid rule ignores and throws
    // DateEncodeError when the new date does not exist (the date stays).
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    Date date() const { return date_; }

    // 0 = Sunday to 6 = Saturday: the weekday of the first column.
    int startOfWeek() const { return startOfWeek_; }
    void setStartOfWeek(int weekday);

    // On: the grid takes today's date (once; it does not follow the clock).
    bool useCurrentDate() const { return useCurrentDate_; }
    void setUseCurrentDate(bool on);

    // On: the user cannot select another day.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    int gridLineWidth() const { return gridLineWidth_; }
    void setGridLineWidth(int pixels);

    int monthOffset() const { return offset_; }
    GridCell currentCell() const { return current_; }
    // The cell's text: a short day name in row 0, a day number or "" below.
    QString cellText(int column, int row) const;
    // The long name of the month shown.
    QString monthName() const;
    // The rectangle of a cell in widget coordinates.
    QRect cellRect(int column, int row) const;
    // Cell sizes follow the client area: (client - 6 lines) div 7.
    int columnWidth() const;
    int rowHeight() const;

signals:
    // A typed character, sent before the grid itself looks at the key.
    void characterTyped(QChar character);
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyDate(const Date &date);
    // Tells a listening screen reader that the grid shows another date.
    void announceDate(bool otherMonth);
    void setPart(DatePart part, int value);
    // Makes the cell current when it holds a number; the day follows it.
    void trySelectCell(int column, int row);
    QRect clientRect() const;

    LocaleData locale_;
    const TimeSource &clock_;
    Date date_;
    int startOfWeek_ = 0;
    bool useCurrentDate_ = true;
    bool readOnly_ = false;
    int gridLineWidth_ = 1;
    int offset_ = 1;
    GridCell current_{0, 1};
};

} // namespace morvane
