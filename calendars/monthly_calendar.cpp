/*
 * Lays out the monthly window and keeps its month and year labels in step with the grid, which
 * holds the date itself. Buttons and typed characters come through the base class to Move, which
 * sets the grid's month and, across a year's end, its year. Only then does it refresh the labels
 * and announce the result. Opening on a given month sets the grid before the window is shown, and
 * each show fills the labels again.
 */
#include "calendars/monthly_calendar.h"

#include "accessibility/announce.h"
#include "artwork/calendar_art.h"
#include "controls/decorative_label.h"
#include "look/fixed_colours.h"
#include "look/pixel_font.h"
#include "controls/error_box.h"
#include "look/etched_bevel.h"
#include "controls/month_grid.h"
#include "controls/window_placement.h"

#include <QScreen>
#include <QToolButton>

namespace morvane {

namespace {

// One month or three at a time.
constexpr CalendarWindow::MoveButtons kMoveButtons{{
    {"Back", "Mes anterior", QRect(8, 12, 50, 38), 'R', GlyphDirection::Left, 1},
    {"Rback", "Tres meses atrás", QRect(64, 12, 75, 38), 'T', GlyphDirection::Left, 3},
    {"RAdvance", "Tres meses adelante", QRect(548, 12, 75, 38), 'S', GlyphDirection::Right, 3},
    {"Advance", "Mes siguiente", QRect(629, 12, 50, 38), 'A', GlyphDirection::Right, 1},
}};

// The window becomes the label's parent and so deletes it. Mouse events pass through the label to
// what lies under it.
DecorativeLabel *MakeTitleLabel(QWidget *window, const char *name, QRect geometry, int pixelHeight,
                                const QColor &color, const QColor &outline)
{
    auto *label = new DecorativeLabel(window);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(PixelFont(QStringLiteral("Arial"), pixelHeight, true));
    label->setTextColor(color);
    label->setShadowColor(colours::kShadowGrey);
    label->setShadowLength(4);
    label->setOutlineColor(outline);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TFCalMens::TFCalMens(QWidget *owner, const LocaleData &locale, const TimeSource &clock)
    : CalendarWindow(owner,
                     Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                     kMoveButtons),
      locale_(locale)
{
    setObjectName(QStringLiteral("FCalMens"));
    setWindowTitle(QStringLiteral(" Calendario Mensual"));
    setWindowIcon(MonthlyCalendarIcon());
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    // The children have fixed places that rely on this size: the grid ends at 7 + 676 = 683 across
    // and 62 + 408 = 470 down.
    setFixedSize(689, 478);
    QScreen *screen = ScreenFor(owner);
    PlaceWindow(this, screen, OnScreen(screen, QPoint(58, 62)));

    Advance = ForwardButton();
    mes = MakeTitleLabel(this, "mes", QRect(145, 6, 283, 49), 41, palette().color(QPalette::WindowText),
                         colours::kLime);
    ano = MakeTitleLabel(this, "ano", QRect(425, 7, 107, 41), 40, colours::kCyan, colours::kMagenta);

    Bevel1 = new EtchedBevel(EtchShape::TopLine, Bevel::Lowered, this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(1, 2, 686, 5);

    Calendario = new MonthGrid(locale_, clock, this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setGeometry(7, 62, 676, 408);
    Calendario->setFont(PixelFont(QStringLiteral("Arial"), 40, true));
    Calendario->setStartOfWeek(1);
    Calendario->setUseCurrentDate(false);
    Calendario->setReadOnly(false);
    Calendario->setGridLineWidth(1);
    // Focus given to the window goes to the grid, so the characters typed there have to come back
    // through the signal connected below to reach the move keys.
    setFocusProxy(Calendario);

    ConnectGuarded(Calendario, &MonthGrid::characterTyped, this, &TFCalMens::FormKeyPress);
}

TFCalMens *TFCalMens::OpenToday(QWidget *owner, const LocaleData &locale, const TimeSource &clock)
{
    auto *window = new TFCalMens(owner, locale, clock);
    window->show();
    return window;
}

TFCalMens *TFCalMens::OpenOn(QWidget *owner, const LocaleData &locale, const TimeSource &clock,
                             int year, int month)
{
    auto *window = new TFCalMens(owner, locale, clock);
    try {
        window->Calendario->setYear(year);
        window->Calendario->setMonth(month);
    } catch (...) {
        // A window that was never shown is never closed either, so delete-on-close would not
        // remove it and it would stay with its owner.
        delete window;
        throw;
    }
    window->Texto();
    window->show();
    return window;
}

void TFCalMens::Texto()
{
    // Months count from 1, the names from index 0.
    mes->setText(QString::fromStdString(locale_.longMonthNames[Calendario->month() - 1]));
    ano->setText(QString::number(Calendario->year()));
}

void TFCalMens::Move(int months)
{
    // A move is one or two settings of the grid's date. When the second one
    // fails (29 November 2024 three months on: 29 February 2025), the first
    // is taken back, so the grid and its labels stay on the month they showed.
    const Date before = Calendario->date();
    const int month = Calendario->month();
    try {
        // November and three months give 14, so month 2 of the next year; February less three
        // gives -1, so month 11 of the year before. One correction by 12 is enough because a step
        // is at most three months.
        const int target = month + months;
        if (target < 1) {
            Calendario->setMonth(target + 12);
            Calendario->setYear(Calendario->year() - 1);
        } else if (target > 12) {
            Calendario->setMonth(target - 12);
            Calendario->setYear(Calendario->year() + 1);
        } else {
            Calendario->setMonth(target);
        }
    } catch (...) {
        Calendario->setYear(before.year);
        Calendario->setMonth(before.month);
        // The labels still show the old month here, since Texto runs only after the settings have
        // succeeded.
        throw;
    }
    // The labels come first because the announcement below reads its words from them.
    Texto();
    // The grid's focused day is what a screen reader says of the move; the
    // new month and year are told as well.
    AnnounceNotice(this, mes->text() + QStringLiteral(" de ") + ano->text());
}

void TFCalMens::showEvent(QShowEvent *event)
{
    // OpenToday does not fill the labels itself, so a window opened that way gets its month and
    // year here.
    Guarded(this, [this] { Texto(); });
    Calendario->setFocus(Qt::OtherFocusReason);
    CalendarWindow::showEvent(event);
}

} // namespace morvane
