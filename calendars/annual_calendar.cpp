#include "calendars/annual_calendar.h"

#include "calendars/calendar_glyphs.h"
#include "calendars/year_cal.h"
#include "controls/design_font.h"
#include "controls/error_box.h"
#include "core/dates.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

#include <climits>

namespace morvane {

namespace {

constexpr int kDesignYear = 1999;

// The view's font. The design's bold MS Sans Serif of 12 pixels measures "0"
// as 8 x 13; where it is missing, bold DejaVu Sans of 11 pixels measures the
// same and keeps the view at its designed 665 x 411.
QFont YearViewFont()
{
    const QString designFamily = QStringLiteral("MS Sans Serif");
    if (!QFontDatabase::hasFamily(designFamily) && QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        return font;
    }
    return DesignFont(designFamily, 12, true);
}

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

} // namespace

TFCalAnual::TFCalAnual(QWidget *owner, const LocaleData &locale, const TimeSource &clock)
    : QWidget(owner, Qt::Window), locale_(locale), clock_(clock)
{
    setObjectName(QStringLiteral("FCalAnual"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Calendario  Anual"));
    setWindowIcon(AnnualCalendarIcon());
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    // The design's 693 x 498 includes a frame of 4 pixels and a caption of 19.
    resize(685, 471);
    setFocusPolicy(Qt::StrongFocus);

    Back = MakeMoveButton(this, "Back", QRect(12, 6, 42, 36), 'R', GlyphDirection::Left, 1);
    Rback = MakeMoveButton(this, "Rback", QRect(60, 6, 70, 36), 'T', GlyphDirection::Left, 2);

    Ano = new QLabel(QString::number(kDesignYear), this);
    Ano->setObjectName(QStringLiteral("Ano"));
    Ano->setGeometry(290, 7, 103, 37);
    Ano->setAlignment(Qt::AlignCenter);
    Ano->setFont(DesignFont(QStringLiteral("Arial"), 29, true));
    Ano->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Ano->setLineWidth(1);
    QPalette panelColors = Ano->palette();
    panelColors.setColor(QPalette::WindowText, QColor(255, 255, 0));
    Ano->setPalette(panelColors);
    Ano->installEventFilter(this);

    RAdvance = MakeMoveButton(this, "RAdvance", QRect(557, 6, 70, 36), 'S', GlyphDirection::Right, 2);
    advance = MakeMoveButton(this, "advance", QRect(634, 6, 42, 36), 'A', GlyphDirection::Right, 1);

    Calendario = new TDRYearCal(locale_, clock_, this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->move(11, 50);
    Calendario->setFocusPolicy(Qt::NoFocus);
    Calendario->setYear(kDesignYear);
    Calendario->setDisplayYear(true);
    Calendario->setCtl3D(true);
    Calendario->setLines(true);
    Calendario->setBorder(TDRBorder::boLowered);
    Calendario->setNumColumns(4);
    Calendario->setVertDayGap(3);
    Calendario->setHorzDayGap(7);
    Calendario->setVertMonthGap(10);
    Calendario->setHorzMonthGap(6);
    Calendario->setMonthColor(QColor(128, 0, 128));
    Calendario->setWeekColor(QColor(0, 255, 0));
    Calendario->setSundayColor(QColor(255, 0, 0));
    Calendario->setSaturdayColor(QColor(0, 0, 0));
    Calendario->setCurDayColor(QColor(255, 255, 0));
    Calendario->setLineColor(QColor(0, 0, 0));
    Calendario->setFont(YearViewFont());
    Calendario->setFontColor(QColor(0, 0, 0));
    Calendario->setShowHint(false); // hints are off in this window
    Calendario->setHint(QStringLiteral("Calendario Anual"));

    connect(Back, &QToolButton::clicked, this, [this] { Guarded(this, [this] { BackClick(); }); });
    connect(Rback, &QToolButton::clicked, this, [this] { Guarded(this, [this] { RbackClick(); }); });
    connect(RAdvance, &QToolButton::clicked, this, [this] { Guarded(this, [this] { RAdvanceClick(); }); });
    connect(advance, &QToolButton::clicked, this, [this] { Guarded(this, [this] { advanceClick(); }); });

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(693 / 2, 498 / 2));
    }
}

TFCalAnual *TFCalAnual::OpenDesign(QWidget *owner, const LocaleData &locale, const TimeSource &clock)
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

void TFCalAnual::moveYear(int step)
{
    const long long next = static_cast<long long>(Calendario->Year()) + step;
    if (next > INT_MAX || next < INT_MIN)
        return; // no year beyond the integer range
    Calendario->setYear(static_cast<int>(next));
    Ano->setText(QString::number(Calendario->Year()));
}

void TFCalAnual::BackClick() { moveYear(-1); }
void TFCalAnual::advanceClick() { moveYear(1); }
void TFCalAnual::RbackClick() { moveYear(-5); }
void TFCalAnual::RAdvanceClick() { moveYear(5); }

void TFCalAnual::AnoClick()
{
    const int year = clock_.Today().year;
    Calendario->setYear(year);
    Ano->setText(QString::number(year));
}

void TFCalAnual::FormKeyPress(QChar key)
{
    switch (key.toUpper().unicode()) {
    case 'A':
        advanceClick();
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

void TFCalAnual::FormClose()
{
    // Closing releases the window (it is deleted on close); nothing is kept.
}

bool TFCalAnual::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Ano && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && Ano->rect().contains(mouse->position().toPoint()))
            Guarded(this, [this] { AnoClick(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TFCalAnual::keyPressEvent(QKeyEvent *event)
{
    if (!event->text().isEmpty()) {
        const QChar key = event->text().front();
        Guarded(this, [this, key] { FormKeyPress(key); });
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFCalAnual::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

} // namespace morvane
