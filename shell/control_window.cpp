#include "shell/control_window.h"

#include "calculator/calculator_window.h"
#include "calendars/annual_calendar.h"
#include "calendars/monthly_calendar.h"
#include "controls/design_font.h"
#include "controls/error_box.h"
#include "core/number_text.h"
#include "shell/pictures.h"
#include "shell/program_icon.h"
#include "shell/x11_activation.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

namespace morvane {

namespace {
constexpr int kButtonSize = 40;
constexpr int kPictureSize = 32;
} // namespace

TFTray::TFTray(AppState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      endProgram([] { QCoreApplication::quit(); }),
      trayAvailable(&QSystemTrayIcon::isSystemTrayAvailable),
      m_state(state)
{
    setObjectName(QStringLiteral("FTray"));
    setWindowTitle(QStringLiteral("Control"));
    setWindowIcon(ToolsIcon());
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    setGeometry(60, 62, 134, 53);
    setFixedSize(134, 53);

    SpeedButton1 = AddPictureButton("SpeedButton1", 6, CalculatorPicture(kPictureSize));
    SpeedButton3 = AddPictureButton("SpeedButton3", 47, WallCalendarPicture(kPictureSize));
    SpeedButton2 = AddPictureButton("SpeedButton2", 88, DeskCalendarPicture(kPictureSize));
    connect(SpeedButton1, &QToolButton::clicked, this, &TFTray::Calculadora1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFTray::CalendarioAnual1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFTray::Mensual1Click);

    PopIcono = new QMenu(this);
    PopIcono->setObjectName(QStringLiteral("PopIcono"));
    Calculadora1 = PopIcono->addAction(QStringLiteral("Calculadora"), this, &TFTray::Calculadora1Click);
    CalendarioAnual1 = PopIcono->addAction(QStringLiteral("Calendario Anual"), this,
                                           &TFTray::CalendarioAnual1Click);
    Mensual1 = PopIcono->addAction(QStringLiteral("Mensual"), this, &TFTray::Mensual1Click);
    N1 = PopIcono->addSeparator();
    Cerrar1 = PopIcono->addAction(QStringLiteral("Salir"), this, &TFTray::Salir);
    Calculadora1->setObjectName(QStringLiteral("Calculadora1"));
    CalendarioAnual1->setObjectName(QStringLiteral("CalendarioAnual1"));
    Mensual1->setObjectName(QStringLiteral("Mensual1"));
    N1->setObjectName(QStringLiteral("N1"));
    Cerrar1->setObjectName(QStringLiteral("Cerrar1"));
}

TFTray::~TFTray() = default;

TCalculator *TFTray::Calculator() const
{
    return m_calculator;
}

QWidget *TFTray::ErrorBoxOwner()
{
    // A box is centred on its owner; over this window while it is hidden
    // (the start, the tray menu) that would push it into the screen's corner.
    return isVisible() ? this : nullptr;
}

QToolButton *TFTray::AddPictureButton(const char *name, int left, const QPixmap &picture)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 6, kButtonSize, kButtonSize);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setFocusPolicy(Qt::NoFocus); // picture buttons never take the focus
    return button;
}

void TFTray::FormCreate()
{
    Guarded(ErrorBoxOwner(), [this] {
        // The icon enters the tray once the settings are known, so it never
        // flashes in and out, and after the calculator is on screen, since
        // asking the desktop for its tray is slow. It does so however the
        // start ends: when the defaults cannot be written it stays in use.
        struct TrayIconLast {
            TFTray *window;
            ~TrayIconLast() { window->PutTrayIconInUse(); }
        } trayIconLast{this};
        LeerOpciones();
        OpenCalculator();
    });
}

void TFTray::LeerOpciones()
{
    morvane::LeerOpciones(m_state.settings, m_state.locale.decimalSeparator, settingsFileName);
}

void TFTray::PutTrayIconInUse()
{
    if (m_state.settings.TrayEnabled) {
        if (!RxTrayIcon1) {
            RxTrayIcon1 = new QSystemTrayIcon(ProgramIcon(), this);
            RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
            RxTrayIcon1->setContextMenu(PopIcono);
            connect(RxTrayIcon1, &QSystemTrayIcon::activated, this, &TFTray::RxTrayIcon1Click);
        }
        RxTrayIcon1->show();
    } else if (RxTrayIcon1) {
        RxTrayIcon1->hide();
    }
    CheckTrayAvailable();
}

void TFTray::CheckTrayAvailable()
{
    const bool inUse = m_state.settings.TrayEnabled;
    // Without a notification area the tray cannot be the way back, so closing
    // the calculator must then end the program. A tray host may start after
    // the program (the icon then enters it) or go away, so this is asked
    // again each time the calculator closes.
    if (inUse)
        m_state.TrayAvailable = trayAvailable();
    // With the tray as the way back, closing every window must not end the program.
    QApplication::setQuitOnLastWindowClosed(!(inUse && m_state.TrayAvailable));
}

bool TFTray::eventFilter(QObject *watched, QEvent *event)
{
    // Runs before the calculator's own close handler, which reads TrayAvailable.
    if (event->type() == QEvent::Close && watched == m_calculator)
        Guarded(ErrorBoxOwner(), [this] { CheckTrayAvailable(); });
    return QWidget::eventFilter(watched, event);
}

void TFTray::Calculadora1Click()
{
    Guarded(ErrorBoxOwner(), [this] { OpenCalculator(); });
}

void TFTray::OpenCalculator()
{
    if (m_state.CalculatorOpen && m_calculator) {
        BringForward(m_calculator);
        return;
    }
    m_state.CalculatorOpen = true;
    m_calculator = new TCalculator(this, m_state);
    m_calculator->installEventFilter(this);
    m_calculator->endProgram = [this] { endProgram(); };
    const auto &lines = m_state.settings.OptionsList;
    if (lines.size() > kLinePrecision)
        m_calculator->SetPrecision(PrecisionFromLine(lines[kLinePrecision]));
    m_calculator->show();
}

void TFTray::CalendarioAnual1Click()
{
    Guarded(ErrorBoxOwner(), [this] { TFCalAnual::OpenDesign(this, m_state.locale, m_state.clock); });
}

void TFTray::Mensual1Click()
{
    Guarded(ErrorBoxOwner(), [this] { TFCalMens::OpenToday(this, m_state.locale, m_state.clock); });
}

void TFTray::RxTrayIcon1Click(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        m_sinceTrayClick.start();
        Calculadora1Click();
        break;
    case QSystemTrayIcon::DoubleClick:
        // A double click is reported as a click for its first press, then as a
        // double click: it does no more than that first click.
        if (m_sinceTrayClick.isValid() && m_sinceTrayClick.elapsed() <= QApplication::doubleClickInterval())
            break;
        Calculadora1Click();
        break;
    default:
        break; // the context menu pops up by itself
    }
}

void TFTray::Salir()
{
    Guarded(ErrorBoxOwner(), [this] {
        Settings &settings = m_state.settings;
        if (settings.OptionsList.size() <= kLineEuroRate)
            settings.OptionsList.resize(kLineEuroRate + 1);
        settings.OptionsList[kLineEuroRate] =
            GeneralNumberText(settings.EuroRate, m_state.locale.decimalSeparator);
        GuardarOpciones(settings); // a failure stops here: the program runs on
        if (RxTrayIcon1)
            RxTrayIcon1->hide();
        if (m_calculator)
            m_calculator->hide();
        endProgram();
    });
}

void TFTray::ComeForward()
{
    Guarded(ErrorBoxOwner(), [this] {
        QWidget *target = m_recentWindow.MostRecent();
        if (!target && m_state.CalculatorOpen && m_calculator)
            target = m_calculator;
        if (!target)
            target = this;
        BringForward(target);
        ActivateForUser(target);
    });
}

} // namespace morvane
