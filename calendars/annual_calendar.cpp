#include "calendars/annual_calendar.h"

#include "artwork/calendar_art.h"
#include "calendars/year_cal.h"
#include "look/fixed_colours.h"
#include "look/pixel_font.h"
#include "controls/error_box.h"
#include "look/readable_colour.h"
#include "controls/window_placement.h"
#include "core/dates.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

#include <climits>

namespace morvane {

namespace {

constexpr int kFirstYear = 1999; // the year the tray opens the window on

// One year or five at a time.
constexpr CalendarWindow::MoveButtons kMoveButtons{{
    {"Back", "Año anterior", QRect(12, 6, 42, 36), 'R', GlyphDirection::Left, 1},
    {"Rback", "Cinco años atrás", QRect(60, 6, 70, 36), 'T', GlyphDirection::Left, 5},
    {"RAdvance", "Cinco años adelante", QRect(557, 6, 70, 36), 'S', GlyphDirection::Right, 5},
    {"advance", "Año siguiente", QRect(634, 6, 42, 36), 'A', GlyphDirection::Right, 1},
}};

// The view's font: bold MS Sans Serif of 12 pixels, which measures "0" as
// 8 x 13; where it is missing, bold DejaVu Sans of 11 pixels measures the
// same and keeps the view at 665 x 411.
QFont YearViewFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    if (!QFontDatabase::hasFamily(family) && QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        return font;
    }
    return PixelFont(family, 12, true);
}

} // namespace

TFCalAnual::TFCalAnual(QWidget *owner, const LocaleData &locale, const TimeSource &clock)
    : CalendarWindow(owner, Qt::Window, kMoveButtons), locale_(locale), clock_(clock)
{
    setObjectName(QStringLiteral("FCalAnual"));
    setWindowTitle(QStringLiteral(" Calendario  Anual"));
    setWindowIcon(AnnualCalendarIcon());
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    // 693 x 498 with a frame of 4 pixels and a caption of 19.
    resize(685, 471);
    setFocusPolicy(Qt::StrongFocus);

    advance = ForwardButton();

    Ano = new QLabel(QString::number(kFirstYear), this);
    Ano->setObjectName(QStringLiteral("Ano"));
    Ano->setGeometry(290, 7, 103, 37);
    Ano->setAlignment(Qt::AlignCenter);
    Ano->setFont(PixelFont(QStringLiteral("Arial"), 29, true));
    Ano->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Ano->setLineWidth(1);
    SetFixedColour(Ano, QPalette::WindowText, colours::kYellow);
    Ano->installEventFilter(this);

    Calendario = new TDRYearCal(locale_, clock_, this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->move(11, 50);
    // The view holds the focus so that a screen reader reads the date under
    // it; the window's move keys reach the window through it.
    Calendario->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(Calendario);
    Calendario->setYear(kFirstYear);
    Calendario->setDisplayYear(true);
    Calendario->setCtl3D(true);
    Calendario->setLines(true);
    Calendario->setBorder(TDRBorder::boLowered);
    Calendario->setNumColumns(4);
    Calendario->setVertDayGap(3);
    Calendario->setHorzDayGap(7);
    Calendario->setVertMonthGap(10);
    Calendario->setHorzMonthGap(6);
    Calendario->setMonthColor(colours::kPurple);
    Calendario->setWeekColor(colours::kLime);
    Calendario->setSundayColor(colours::kRed);
    Calendario->setSaturdayColor(colours::kBlack);
    Calendario->setCurDayColor(colours::kYellow);
    Calendario->setLineColor(colours::kBlack);
    Calendario->setFont(YearViewFont());
    Calendario->setFontColor(colours::kBlack);
    Calendario->setShowHint(false); // hints are off in this window
    Calendario->setHint(QStringLiteral("Calendario Anual"));

    // Centred on the screen of the window it comes from, frame included.
    if (QScreen *screen = ScreenFor(owner))
        PlaceWindow(this, screen, screen->geometry().center() - QPoint(693 / 2, 498 / 2));
}

TFCalAnual *TFCalAnual::OpenOnFirstYear(QWidget *owner, const LocaleData &locale, const TimeSource &clock)
{
    auto *window = new TFCalAnual(owner, locale, clock);
    window->show();
    return window;
}

TFCalAnual *TFCalAnual::OpenOn(QWidget *owner, const LocaleData &locale, const TimeSource &clock,
                               int year)
{
    auto *window = new TFCalAnual(owner, locale, clock);
    window->Calendario->setYear(year);
    // The panel names the year the view took (a two-digit year becomes 19xx).
    window->Ano->setText(QString::number(window->Calendario->Year()));
    window->show();
    return window;
}

void TFCalAnual::Move(int years)
{
    const long long next = static_cast<long long>(Calendario->Year()) + years;
    if (next > INT_MAX || next < INT_MIN)
        return; // no year beyond the integer range
    Calendario->setYear(static_cast<int>(next));
    Ano->setText(QString::number(Calendario->Year()));
}

void TFCalAnual::AnoClick()
{
    const int year = clock_.Today().year;
    Calendario->setYear(year);
    Ano->setText(QString::number(year));
}

bool TFCalAnual::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Ano && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && Ano->rect().contains(mouse->position().toPoint()))
            Guarded(this, [this] { AnoClick(); });
    }
    return CalendarWindow::eventFilter(watched, event);
}

} // namespace morvane
