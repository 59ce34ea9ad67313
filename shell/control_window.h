// The control window: the program's main window. It carries the tray icon and
// its menu and owns the calculator and the calendar windows opened from them;
// after start-up the calculator hides it and the tray icon is the way back.
#pragma once

#include "core/app_state.h"
#include "core/settings.h"
#include "shell/recent_window.h"
#include "shell/tray_host_watcher.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QMenu;
class QToolButton;

namespace morvane {

class TCalculator;
class X11TrayIcon;

class TFTray : public QWidget {
    Q_OBJECT
public:
    explicit TFTray(AppState &state, QWidget *parent = nullptr);
    ~TFTray() override;

    // Loads the settings, puts the tray icon in use when they say so and
    // opens the calculator.
    void FormCreate();

    void Calculadora1Click();
    void CalendarioAnual1Click();
    void Mensual1Click();
    void RxTrayIcon1Click(QSystemTrayIcon::ActivationReason reason);
    void Salir();

    // A later start asked for this copy: the last active window comes
    // forward, with the later start's activation token when it had one.
    void ComeForward(const QByteArray &activationToken = {});

    // The open calculator window, or null.
    TCalculator *Calculator() const;
    // True while a calculator window is open: made and not yet closed.
    bool CalculatorOpen() const;

    // The settings file, resolved against the working directory at load.
    std::string settingsFileName = kSettingsFileName;
    // How the program ends ("Salir", or closing the calculator without the tray).
    std::function<void()> endProgram;
    // Whether the desktop has a notification area now; by default the
    // answer of the tray host watcher, which a test may stand in for.
    std::function<bool()> trayAvailable;

    // A tray host appeared or went away: the icon enters it when in use.
    void TrayHostChanged();

    QToolButton *SpeedButton1 = nullptr; // calculator
    QToolButton *SpeedButton3 = nullptr; // annual calendar
    QToolButton *SpeedButton2 = nullptr; // monthly calendar
    QMenu *PopIcono = nullptr;
    QAction *Calculadora1 = nullptr;
    QAction *CalendarioAnual1 = nullptr;
    QAction *Mensual1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Cerrar1 = nullptr;
    QSystemTrayIcon *RxTrayIcon1 = nullptr; // made once in use and a tray host exists

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LeerOpciones();
    void PutTrayIconInUse();
    void CheckTrayAvailable();
    void ShowTrayIcon();
    void ShowOwnX11TrayIcon();
    void HideTrayIcon();
    void OpenCalculator();
    QToolButton *AddArtButton(const char *name, int left, const QIcon &picture);

    AppState &state_;
    TrayHostWatcher *trayHost_ = nullptr;
    // In place of RxTrayIcon1 where Qt's icon would not show: the icon the
    // program embeds in the X11 tray itself.
    std::unique_ptr<X11TrayIcon> ownTrayIcon_;
    QPointer<TCalculator> calculator_;
    RecentWindowTracker recentWindow_;
    QElapsedTimer sinceTrayClick_;
};

} // namespace morvane
