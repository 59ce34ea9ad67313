#include "shell/control_window.h"

#include "artwork/control_art.h"
#include "artwork/program_icon.h"
#include "calculator/calculator_window.h"
#include "calendars/annual_calendar.h"
#include "calendars/monthly_calendar.h"
#include "accessibility/accessible_names.h"
#include "look/pixel_font.h"
#include "controls/error_box.h"
#include "controls/window_placement.h"
#include "shell/platform/launcher_activation.h"
#include "shell/platform/opened_window_activation.h"
#include "shell/platform/x11_activation.h"
#include "shell/platform/x11_tray_icon.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include <exception>

namespace morvane {

namespace {
constexpr int kButtonSize = 40;
constexpr int kArtSize = 32;

// What a screen reader says for the picture buttons.
constexpr SpokenName kSpokenNames[] = {
    {"SpeedButton1", "Calculadora"},
    {"SpeedButton3", "Calendario anual"},
    {"SpeedButton2", "Calendario mensual"},
};
} // namespace

TFTray::TFTray(AppState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      endProgram([] { QCoreApplication::quit(); }),
      state_(state),
      trayHost_(new TrayHostWatcher(this))
{
    // Qt's own tray query is never asked: it would fix the kind of tray
    // before a late tray host is there.
    trayAvailable = [this] { return trayHost_->HostPresent(); };
    ConnectGuarded(trayHost_, &TrayHostWatcher::hostChanged, this, &TFTray::TrayHostChanged);

    setObjectName(QStringLiteral("FTray"));
    setWindowTitle(QStringLiteral("Control"));
    setWindowIcon(ToolsIcon());
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(134, 53);
    QScreen *screen = ScreenFor(nullptr);
    PlaceWindow(this, screen, OnScreen(screen, QPoint(60, 62)), PlacedCorner::Client);

    SpeedButton1 = AddArtButton("SpeedButton1", 6, CalculatorArt());
    SpeedButton3 = AddArtButton("SpeedButton3", 47, WallCalendarArt());
    SpeedButton2 = AddArtButton("SpeedButton2", 88, DeskCalendarArt());
    NameControls(this, kSpokenNames);
    ConnectGuarded(SpeedButton1, &QToolButton::clicked, this, &TFTray::Calculadora1Click);
    ConnectGuarded(SpeedButton3, &QToolButton::clicked, this, &TFTray::CalendarioAnual1Click);
    ConnectGuarded(SpeedButton2, &QToolButton::clicked, this, &TFTray::Mensual1Click);

    PopIcono = new QMenu(this);
    PopIcono->setObjectName(QStringLiteral("PopIcono"));
    Calculadora1 = PopIcono->addAction(QStringLiteral("Calculadora"));
    CalendarioAnual1 = PopIcono->addAction(QStringLiteral("Calendario Anual"));
    Mensual1 = PopIcono->addAction(QStringLiteral("Mensual"));
    N1 = PopIcono->addSeparator();
    Cerrar1 = PopIcono->addAction(QStringLiteral("Salir"));
    // The menu's items are chosen over D-Bus, too, where a tray host shows it.
    for (QAction *item : PopIcono->actions())
        connect(item, &QAction::triggered, this, [] { NoteUserRequest(); });
    ConnectGuarded(Calculadora1, &QAction::triggered, this, &TFTray::Calculadora1Click);
    ConnectGuarded(CalendarioAnual1, &QAction::triggered, this, &TFTray::CalendarioAnual1Click);
    ConnectGuarded(Mensual1, &QAction::triggered, this, &TFTray::Mensual1Click);
    ConnectGuarded(Cerrar1, &QAction::triggered, this, &TFTray::Salir);
    Calculadora1->setObjectName(QStringLiteral("Calculadora1"));
    CalendarioAnual1->setObjectName(QStringLiteral("CalendarioAnual1"));
    Mensual1->setObjectName(QStringLiteral("Mensual1"));
    N1->setObjectName(QStringLiteral("N1"));
    Cerrar1->setObjectName(QStringLiteral("Cerrar1"));
}

TFTray::~TFTray() = default;

TCalculator *TFTray::Calculator() const
{
    return calculator_;
}

bool TFTray::CalculatorOpen() const
{
    // A closed calculator is hidden at once and deleted later.
    return calculator_ && !calculator_->isHidden();
}

QToolButton *TFTray::AddArtButton(const char *name, int left, const QIcon &picture)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 6, kButtonSize, kButtonSize);
    button->setIcon(picture);
    button->setIconSize(QSize(kArtSize, kArtSize));
    button->setFocusPolicy(Qt::NoFocus); // picture buttons never take the focus
    return button;
}

void TFTray::FormCreate()
{
    Guarded(this, [this] {
        // The icon enters the tray once the settings are known, so it never
        // flashes in and out, and after the calculator is on screen, since
        // asking the desktop for its tray is slow. It does so however the
        // start ends: when the defaults cannot be written it is in use before
        // the error box shows, and stays.
        std::exception_ptr failure;
        try {
            LeerOpciones();
            OpenCalculator();
        } catch (...) {
            failure = std::current_exception();
        }
        PutTrayIconInUse();
        if (failure)
            std::rethrow_exception(failure);
    });
}

void TFTray::LeerOpciones()
{
    morvane::LeerOpciones(state_.settings, state_.locale.decimalSeparator, settingsFileName);
}

void TFTray::PutTrayIconInUse()
{
    if (state_.settings.TrayEnabled)
        trayHost_->Start();
    CheckTrayAvailable();
}

void TFTray::TrayHostChanged()
{
    CheckTrayAvailable();
}

void TFTray::CheckTrayAvailable()
{
    const bool inUse = state_.settings.TrayEnabled;
    // Without a notification area the tray cannot be the way back, so closing
    // the calculator must then end the program. A tray host may start after
    // the program (the icon then enters it) or go away, so this is asked
    // again each time the calculator closes and whenever a host appears.
    if (inUse) {
        state_.TrayAvailable = trayAvailable();
        if (state_.TrayAvailable)
            ShowTrayIcon();
    }
    // With the tray as the way back, closing every window must not end the program.
    QApplication::setQuitOnLastWindowClosed(!(inUse && state_.TrayAvailable));
}

void TFTray::ShowTrayIcon()
{
    // Qt chooses the kind of its icon itself, and may give it to a
    // StatusNotifier watcher whenever one is on the bus, with a host or
    // without (Qt 6.8 does; Qt 6.4 asked for a host). No panel shows what a
    // watcher without a host takes: the X11 tray, when there is one, then
    // gets an icon of the program's own, and a host that registers later
    // gets Qt's.
    if (trayHost_->NotifierWatcherWithoutHost() && X11TrayIcon::Possible()) {
        ShowOwnX11TrayIcon();
        return;
    }
    ownTrayIcon_.reset();
    if (!RxTrayIcon1) {
        RxTrayIcon1 = new QSystemTrayIcon(TrayIcon(), this);
        RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
        RxTrayIcon1->setContextMenu(PopIcono);
        ConnectGuarded(RxTrayIcon1, &QSystemTrayIcon::activated, this, &TFTray::RxTrayIcon1Click);
        RxTrayIcon1->show();
    }
}

void TFTray::ShowOwnX11TrayIcon()
{
    // Qt's icon, made for a host that has gone, would stay with the watcher.
    delete RxTrayIcon1;
    RxTrayIcon1 = nullptr;
    if (!ownTrayIcon_) {
        ownTrayIcon_ = std::make_unique<X11TrayIcon>(TrayIcon());
        ownTrayIcon_->setContextMenu(PopIcono);
        ConnectGuarded(ownTrayIcon_.get(), &X11TrayIcon::activated, this, &TFTray::RxTrayIcon1Click);
    }
    ownTrayIcon_->Dock();
}

void TFTray::HideTrayIcon()
{
    if (RxTrayIcon1)
        RxTrayIcon1->hide();
    ownTrayIcon_.reset();
}

bool TFTray::eventFilter(QObject *watched, QEvent *event)
{
    // Runs before the calculator's own close handler, which reads TrayAvailable.
    if (event->type() == QEvent::Close && watched == calculator_)
        Guarded(this, [this] { CheckTrayAvailable(); });
    return QWidget::eventFilter(watched, event);
}

void TFTray::Calculadora1Click()
{
    OpenCalculator();
}

void TFTray::OpenCalculator()
{
    if (CalculatorOpen()) {
        BringForward(calculator_);
        return;
    }
    calculator_ = new TCalculator(this, state_);
    calculator_->installEventFilter(this);
    calculator_->endProgram = [this] { endProgram(); };
    const auto &lines = state_.settings.OptionsList;
    if (lines.size() > kLinePrecision)
        calculator_->SetPrecision(PrecisionFromLine(lines[kLinePrecision]));
    calculator_->show();
}

void TFTray::CalendarioAnual1Click()
{
    TFCalAnual::OpenOnFirstYear(this, state_.locale, state_.clock);
}

void TFTray::Mensual1Click()
{
    TFCalMens::OpenToday(this, state_.locale, state_.clock);
}

void TFTray::RxTrayIcon1Click(QSystemTrayIcon::ActivationReason reason)
{
    // Over D-Bus the icon's activation reaches no window as input.
    NoteUserRequest();
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        sinceTrayClick_.start();
        Calculadora1Click();
        break;
    case QSystemTrayIcon::DoubleClick:
        // A double click is reported as a click for its first press, then as a
        // double click: it does no more than that first click.
        if (sinceTrayClick_.isValid() && sinceTrayClick_.elapsed() <= QApplication::doubleClickInterval())
            break;
        Calculadora1Click();
        break;
    default:
        break; // the context menu pops up by itself
    }
}

void TFTray::Salir()
{
    state_.settings.StoreEuroRate(state_.locale.decimalSeparator);
    GuardarOpciones(state_.settings); // a failure stops here: the program runs on
    HideTrayIcon();
    if (calculator_)
        calculator_->hide();
    endProgram();
}

void TFTray::ComeForward(const QByteArray &activationToken)
{
    QWidget *target = recentWindow_.MostRecent();
    if (!target && CalculatorOpen())
        target = calculator_;
    if (!target)
        target = this;
    const LauncherActivation activation(activationToken);
    BringForward(target);
    ActivateForUser(target);
}

} // namespace morvane
