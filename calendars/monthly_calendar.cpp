#include "calendars/monthly_calendar.h"

#include "calendars/calendar_glyphs.h"
#include "calendars/top_line_bevel.h"
#include "controls/decorative_label.h"
#include "controls/design_font.h"
#include "controls/error_box.h"
#include "controls/month_grid.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace morvane {

namespace {

QToolButton *MakeMoveButton(QWidget *window, const char *name, QRect geometry, int tag,
                            GlyphDirection direction, int triangles)
{
    auto *button = new QToolButton(window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setProperty("tag", tag); // the key's character code; nothing reads it
    button->setIcon(QIcon(TriangleGlyph(direction, triangles)));
    button->setIconSize(QSize(25, 25));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

DecorativeLabel *MakeTitleLabel(QWidget *window, const char *name, QRect geometry, int pixelHeight,
                                const QColor &color, const QColor &outline)
{
    auto *label = new DecorativeLabel(window);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(DesignFont(QStringLiteral("Arial"), pixelHeight, true));
    label->setTextColor(color);
    label->setShadowColor(Qt::gray);
    label->setShadowLength(4);
    label->setOutlineColor(outline);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

TFCalMens::TFCalMens(QWidget *owner, const LocaleData &locale, const TimeSource &clock)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      locale_(locale)
{
    setObjectName(QStringLiteral("FCalMens"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Calendario Mensual"));
    setWindowIcon(MonthlyCalendarIcon());
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(689, 478);
    move(58, 62);

    Back = MakeMoveButton(this, "Back", QRect(8, 12, 50, 38), 'R', GlyphDirection::Left, 1);
    Rback = MakeMoveButton(this, "Rback", QRect(64, 12, 75, 38), 'T', GlyphDirection::Left, 2);
    mes = MakeTitleLabel(this, "mes", QRect(145, 6, 283, 49), 41, palette().color(QPalette::WindowText),
                         QColor(0, 255, 0));
    ano = MakeTitleLabel(this, "ano", QRect(425, 7, 107, 41), 40, QColor(0, 255, 255), QColor(255, 0, 255));
    RAdvance = MakeMoveButton(this, "RAdvance", QRect(548, 12, 75, 38), 'S', GlyphDirection::Right, 2);
    Advance = MakeMoveButton(this, "Advance", QRect(629, 12, 50, 38), 'A', GlyphDirection::Right, 1);

    Bevel1 = new TopLineBevel(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(1, 2, 686, 5);

    Calendario = new MonthGrid(locale_, clock, this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setGeometry(7, 62, 676, 408);
    Calendario->setFont(DesignFont(QStringLiteral("Arial"), 40, true));
    Calendario->setStartOfWeek(1);
    Calendario->setUseCurrentDate(false);
    Calendario->setReadOnly(false);
    Calendario->setGridLineWidth(1);
    setFocusProxy(Calendario);

    connect(Back, &QToolButton::clicked, this, [this] { Guarded(this, [this] { BackClick(); }); });
    connect(Rback, &QToolButton::clicked, this, [this] { Guarded(this, [this] { RbackClick(); }); });
    connect(RAdvance, &QToolButton::clicked, this, [this] { Guarded(this, [this] { RAdvanceClick(); }); });
    connect(Advance, &QToolButton::clicked, this, [this] { Guarded(this, [this] { AdvanceClick(); }); });
    connect(Calendario, &MonthGrid::characterTyped, this,
            [this](QChar key) { Guarded(this, [this, key] { FormKeyPress(key); }); });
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
        delete window;
        throw;
    }
    window->Texto();
    window->show();
    return window;
}

void TFCalMens::Texto()
{
    mes->setText(QString::fromStdString(locale_.longMonthNames[Calendario->month() - 1]));
    ano->setText(QString::number(Calendario->year()));
}

void TFCalMens::MoveMonths(int months)
{
    // A move is one or two settings of the grid's date. When the second one
    // fails (29 November 2024 three months on: 29 February 2025), the first
    // is taken back, so the grid and its labels stay on the month they showed.
    const Date before = Calendario->date();
    const int month = Calendario->month();
    try {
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
        throw;
    }
    Texto();
}

void TFCalMens::BackClick()
{
    MoveMonths(-1);
}

void TFCalMens::AdvanceClick()
{
    MoveMonths(1);
}

void TFCalMens::RbackClick()
{
    MoveMonths(-3);
}

void TFCalMens::RAdvanceClick()
{
    MoveMonths(3);
}

void TFCalMens::FormKeyPress(QChar key)
{
    switch (key.toUpper().unicode()) {
    case 'A':
        AdvanceClick();
        break;
    case 'S':
        RAdvanceClick();
        break;
    case 'R':
        BackClick();
        break;
    case 'T':
        RbackClick();
        break;
    default:
        break;
    }
}

void TFCalMens::FormClose()
{
    // Closing releases the window (it is deleted on close); nothing is kept.
}

void TFCalMens::showEvent(QShowEvent *event)
{
    Guarded(this, [this] { Texto(); });
    Calendario->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void TFCalMens::keyPressEvent(QKeyEvent *event)
{
    // Reached only when the grid does not have the focus.
    if (!event->text().isEmpty()) {
        const QChar key = event->text().front();
        Guarded(this, [this, key] { FormKeyPress(key); });
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFCalMens::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

} // namespace morvane
