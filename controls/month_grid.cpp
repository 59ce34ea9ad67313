/*
 * Shows a month as seven rows of seven cells, day names in row 0 and days in rows 1 to 6, and
 * turns clicks and arrow keys into a new date. Both go through trySelectCell, setDay and setPart
 * to applyDate, which moves the date, the month's offset and the current cell together, so that
 * painting and hit testing agree. The changed signal follows only after that, so its listeners
 * read the new state.
 */
#include "controls/month_grid.h"

#include "accessibility/announce.h"
#include "look/bevel.h"
#include "controls/error_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace morvane {

namespace {

constexpr int kBorder = 2; // the sunken frame around the cells

} // namespace

MonthGrid::MonthGrid(const LocaleData &locale, const TimeSource &clock, QWidget *parent)
    : QWidget(parent), locale_(locale), clock_(clock)
{
    setFocusPolicy(Qt::StrongFocus);
    applyDate(clock_.Today());
}

void MonthGrid::setYear(int year)
{
    setPart(DatePart::Year, year);
}

void MonthGrid::setMonth(int month)
{
    setPart(DatePart::Month, month);
}

void MonthGrid::setDay(int day)
{
    setPart(DatePart::Day, day);
}

// A part that SetDatePart refuses leaves everything as it was, with no signal. An accepted one
// ends the following of today's date, even if the date comes out the same.
void MonthGrid::setPart(DatePart part, int value)
{
    const std::optional<Date> next = SetDatePart(date_, part, value);
    if (!next)
        return;
    useCurrentDate_ = false;
    applyDate(*next);
    emit changed();
}

void MonthGrid::setStartOfWeek(int weekday)
{
    if (weekday < 0 || weekday > 6 || weekday == startOfWeek_)
        return;
    startOfWeek_ = weekday;
    // The date stays, but its offset and cell depend on the first weekday, so both are worked out
    // again; changed is not emitted.
    applyDate(date_);
}

void MonthGrid::setUseCurrentDate(bool on)
{
    if (on == useCurrentDate_)
        return;
    useCurrentDate_ = on;
    // Switching on jumps to today and signals only if that is another date; switching off keeps
    // the date shown. applyDate is called directly because setPart would clear the flag again.
    if (on) {
        const Date today = clock_.Today();
        if (today != date_) {
            applyDate(today);
            emit changed();
        }
    }
}

void MonthGrid::setGridLineWidth(int pixels)
{
    if (pixels < 0 || pixels == gridLineWidth_)
        return;
    gridLineWidth_ = pixels;
    update();
}

void MonthGrid::applyDate(const Date &date)
{
    // Compared before date_ is overwritten; afterwards the old month is lost.
    const bool otherMonth = date.year != date_.year || date.month != date_.month;
    date_ = date;
    offset_ = MonthOffset(date_.year, date_.month, startOfWeek_);
    // Needs the offset of the new month, so it comes after the line above.
    current_ = CellOfDay(offset_, date_.day);
    update();
    announceDate(otherMonth);
}

void MonthGrid::announceDate(bool otherMonth)
{
    // Spares the accessibility lookups below when nobody listens.
    if (!ScreenReaderListens())
        return;
    if (otherMonth) {
        // A new month (or year) changes every cell, and the grid's name.
        QAccessibleTableModelChangeEvent cells(this, QAccessibleTableModelChangeEvent::DataChanged);
        cells.setFirstRow(0);
        cells.setLastRow(kDayRows - 1);
        cells.setFirstColumn(0);
        cells.setLastColumn(kGridColumns - 1);
        Announce(cells);
        Announce(this, QAccessible::NameChanged);
    }
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *table = grid ? grid->tableInterface() : nullptr;
    if (!table)
        return;
    // The table's rows are the weeks, below the grid's header row.
    QAccessibleInterface *day = table->cellAt(current_.row - 1, current_.column);
    if (!day)
        return;
    QAccessibleEvent selection(day, QAccessible::Selection);
    Announce(selection);
    // Focus is reported only while the grid has it, so a date set from elsewhere does not draw the
    // reader here.
    if (hasFocus()) {
        QAccessibleEvent focus(day, QAccessible::Focus);
        Announce(focus);
    }
}

// Cells before the first and after the last day of the month give an empty text.
QString MonthGrid::cellText(int column, int row) const
{
    if (row == 0)
        return QString::fromStdString(locale_.shortDayNames[HeaderDayIndex(startOfWeek_, column)]);
    const std::optional<int> number =
        CellNumber(offset_, DaysInMonth(date_.year, date_.month), column, row);
    return number ? QString::number(*number) : QString();
}

QString MonthGrid::monthName() const
{
    // Months count from 1 and the names from 0: March, month 3, is at index 2.
    return QString::fromStdString(locale_.longMonthNames[date_.month - 1]);
}

QRect MonthGrid::clientRect() const
{
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

int MonthGrid::columnWidth() const
{
    // Seven columns have six gaps between them. A client width of 200 with one-pixel lines gives
    // (200 - 6) / 7 = 27, and 5 pixels are left over at the right. The lower bound keeps a very
    // small widget from getting negative cells.
    return std::max(0, (clientRect().width() - 6 * gridLineWidth_) / 7);
}

int MonthGrid::rowHeight() const
{
    return std::max(0, (clientRect().height() - 6 * gridLineWidth_) / 7);
}

QRect MonthGrid::cellRect(int column, int row) const
{
    const QRect client = clientRect();
    const int width = columnWidth(), height = rowHeight();
    // With cells 27 wide and one-pixel lines, column 2 starts 2 * 28 = 56 pixels into the client
    // area.
    return {client.left() + column * (width + gridLineWidth_), client.top() + row * (height + gridLineWidth_),
            width, height};
}

void MonthGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colors = palette();
    const QRect client = clientRect();

    // The sunken frame: shadow outside, dark inside on top and left.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    DrawBevel(painter, outer, colors.color(QPalette::Mid), colors.color(QPalette::Light));
    DrawBevel(painter, outer.adjusted(1, 1, -1, -1), colors.color(QPalette::Shadow),
              colors.color(QPalette::Button));

    // Keeps the cells and their text off the frame just drawn.
    painter.setClipRect(client);
    // Grid lines show through the gaps between cells.
    painter.fillRect(client, colors.color(QPalette::Mid));
    painter.setFont(font());
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const QRect cell = cellRect(column, row);
            QColor background = colors.color(QPalette::Base);
            QColor foreground = colors.color(QPalette::Text);
            if (row == 0) {
                background = colors.color(QPalette::Button);
                foreground = colors.color(QPalette::ButtonText);
            } else if (current_ == GridCell{column, row}) {
                // The Active group is named so that the current day keeps its full highlight when
                // the window is inactive.
                background = colors.color(QPalette::Active, QPalette::Highlight);
                foreground = colors.color(QPalette::Active, QPalette::HighlightedText);
            }
            painter.fillRect(cell, background);
            if (row == 0)
                DrawBevel(painter, cell, Bevel::Raised, colors);
            painter.setPen(foreground);
            painter.drawText(cell, Qt::AlignCenter, cellText(column, row));
        }
    }
    // The area right of and below the last cells belongs to the window.
    const QRect last = cellRect(6, 6);
    // Covers the line colour left by the fill above where the division into sevenths leaves a
    // remainder; without one the rectangle is empty and nothing is drawn.
    painter.fillRect(QRect(QPoint(last.right() + 1, client.top()), client.bottomRight()),
                     colors.color(QPalette::Base));
    painter.fillRect(QRect(QPoint(client.left(), last.bottom() + 1), client.bottomRight()),
                     colors.color(QPalette::Base));
}

void MonthGrid::trySelectCell(int column, int row)
{
    // Stops the mouse and the arrow keys alike, while the setters still change the date.
    if (readOnly_)
        return;
    // Arrow keys pass neighbours without checking them, so a step off the edge ends here: Left
    // from column 0 asks for column -1 and does not wrap to the week before.
    if (column < 0 || column > 6 || row < 1 || row > 6)
        return;
    const std::optional<int> number =
        CellNumber(offset_, DaysInMonth(date_.year, date_.month), column, row);
    if (!number)
        return; // blank cells cannot become current
    setDay(*number);
}

void MonthGrid::mousePressEvent(QMouseEvent *event)
{
    Guarded(this, [&] {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint position = event->position().toPoint();
        for (int row = 1; row < 7; ++row) {
            for (int column = 0; column < 7; ++column) {
                // Each cell also takes the grid line to its right and below, so a click on a line
                // between days still finds one. The first match wins.
                if (cellRect(column, row).adjusted(0, 0, gridLineWidth_, gridLineWidth_).contains(position)) {
                    trySelectCell(column, row);
                    return;
                }
            }
        }
    });
    // Outside the guarded body, so the grid takes the focus for any button and after an early
    // return too.
    setFocus(Qt::MouseFocusReason);
}

void MonthGrid::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    Guarded(this, [&] {
        if (!event->text().isEmpty()) {
            // Only the first character of the key's text is passed on, also when the grid is
            // read-only.
            emit characterTyped(event->text().front());
            handled = true;
        }
        switch (event->key()) {
        // An arrow key counts as handled even when the move is refused, so at the edge of the
        // month it does not go on to the parent widget.
        case Qt::Key_Left:
            trySelectCell(current_.column - 1, current_.row);
            handled = true;
            break;
        case Qt::Key_Right:
            trySelectCell(current_.column + 1, current_.row);
            handled = true;
            break;
        case Qt::Key_Up:
            trySelectCell(current_.column, current_.row - 1);
            handled = true;
            break;
        case Qt::Key_Down:
            trySelectCell(current_.column, current_.row + 1);
            handled = true;
            break;
        default:
            break;
        }
    });
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

} // namespace morvane
