/*
 * Builds the four move buttons from a table and turns clicks and typed characters into one signed
 * move. A click or a matching key ends in RunMove, which hands the step to the derived window's
 * Move.
 */
#include "calendars/calendar_window.h"

#include "controls/error_box.h"

#include <QKeyEvent>
#include <QToolButton>

namespace morvane {

CalendarWindow::CalendarWindow(QWidget *owner, Qt::WindowFlags flags, const MoveButtons &buttons)
    : QWidget(owner, flags), moves_(buttons)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The loop fills the member at the same index as the table row, so this order has to match
    // MoveRow.
    QToolButton **const named[] = {&Back, &Rback, &RAdvance, &forward_}; // in MoveRow order
    for (int row = kBack; row <= kAdvance; ++row) {
        const MoveButton &move = moves_[row];
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(move.name));
        button->setAccessibleName(QString::fromUtf8(move.spokenName));
        button->setGeometry(move.place);
        button->setIcon(TriangleIcon(move.direction, move.step > 1 ? 2 : 1));
        button->setIconSize(QSize(25, 25));
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        ConnectGuarded(button, &QToolButton::clicked, this, [this, row] { RunMove(MoveRow(row)); });
        *named[row] = button;
    }
}

void CalendarWindow::RunMove(MoveRow row)
{
    const MoveButton &move = moves_[row];
    // A left row with step 5 calls Move(-5), a right one Move(5).
    Move(move.direction == GlyphDirection::Left ? -move.step : move.step);
}

void CalendarWindow::FormKeyPress(QChar key)
{
    const QChar upper = key.toUpper();
    for (int row = kBack; row <= kAdvance; ++row) {
        if (upper == QLatin1Char(moves_[row].key)) {
            RunMove(MoveRow(row));
            return;
        }
    }
}

void CalendarWindow::keyPressEvent(QKeyEvent *event)
{
    // A key with text is accepted even when no move matches it; keys without text, such as the
    // arrows, go to the base class.
    if (!event->text().isEmpty()) {
        const QChar key = event->text().front();
        Guarded(this, [this, key] { FormKeyPress(key); });
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace morvane
