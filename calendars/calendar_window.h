// What the monthly and annual calendar windows share: a top-level window that
// belongs to its opener and is deleted when closed, four move buttons, and the
// keys A, S, R, T that run the same moves. Each window implements only Move.
#pragma once

#include "artwork/calendar_art.h"

#include <QRect>
#include <QWidget>

#include <array>

class QToolButton;

namespace morvane {

class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    // A move button: its name, what a screen reader calls it, its place, key,
    // the way its glyph points (left moves back) and how many months or years
    // it moves; a move of more than one shows two triangles.
    struct MoveButton {
        const char *name;
        const char *spokenName; // UTF-8
        QRect place;
        char key;
        GlyphDirection direction;
        int step;
    };
    enum MoveRow { kBack, kRback, kRAdvance, kAdvance };
    using MoveButtons = std::array<MoveButton, 4>; // in MoveRow order

    // Runs the move whose key is the character (in either case); any other
    // character does nothing.
    void FormKeyPress(QChar key);
    // The moves of the buttons both windows name alike; each window names
    // its forward button and that button's move itself.
    void BackClick() { RunMove(kBack); }
    void RbackClick() { RunMove(kRback); }
    void RAdvanceClick() { RunMove(kRAdvance); }

    QToolButton *Back = nullptr;
    QToolButton *Rback = nullptr;
    QToolButton *RAdvance = nullptr;

protected:
    // Makes the window and its four buttons, each click running its move.
    CalendarWindow(QWidget *owner, Qt::WindowFlags flags, const MoveButtons &buttons);

    QToolButton *ForwardButton() const { return forward_; }
    // The move of that button: its step back or forward.
    void RunMove(MoveRow row);
    // Moves the calendar by steps (negative: back).
    virtual void Move(int steps) = 0;

    void keyPressEvent(QKeyEvent *event) override;

private:
    const MoveButtons moves_; // a copy: the table given need not outlive the window
    QToolButton *forward_ = nullptr;
};

} // namespace morvane
