// Program entry: one running copy, then the control window and the event loop.
#include "accessibility/accessible_factory.h"
#include "look/button_panel_style.h"
#include "look/dark_palette.h"
#include "controls/error_box.h"
#include "controls/system_locale.h"
#include "core/app_state.h"
#include "shell/control_window.h"
#include "artwork/program_icon.h"
#include "shell/single_instance.h"
#include "shell/platform/shown_windows.h"
#include "shell/platform/x11_image_upload.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmapCache>
#include <QThreadPool>
#include <QTranslator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char **argv)
{
    using namespace morvane;

#ifdef __GLIBC__
    // Qt's helper threads (X events, D-Bus, the pool) would each get a malloc
    // arena of their own; for their few small blocks the main heap does.
    mallopt(M_ARENA_MAX, 1);
#endif
    // The launcher's token for this start, read before Qt may use it up: a
    // second start hands it to the running copy, whose window it lets come
    // forward on Wayland.
    const QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    SocketImageUpload imageUpload;
    QApplication app(argc, argv);
    imageUpload.Connected();
    // Qt spreads large fills (a tall button's rounded frame, the precision
    // slider) over its global thread pool, starting a thread per core for a
    // few microseconds of work; one helper thread is plenty here.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The pixmap cache would keep every button face the style has drawn, up
    // to its default limit; a small one keeps the small pieces, and a
    // button's face is drawn anew when the button repaints.
    QPixmapCache::setCacheLimit(64); // kB
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("morvane"));

    // A second start hands over to the running copy before it reads the
    // settings or shows anything.
    SingleInstanceGuard guard(QString::fromLatin1(kApplicationTitle));
    if (!guard.TakeOrForward(activationToken))
        return 0;

    // Fusion's button panels from one slice per height rather than drawn
    // anew for every button size; before any widget takes the style (and
    // after the guard, so a second start that hands over makes no style).
    InstallButtonPanelStyle();
    // Before the first window: Qt asks for a window's interface as soon as
    // its title is set and keeps what it got.
    InstallAccessibleFactory();

    // Qt's own texts (the file dialog, the edit fields' context menu) in
    // Spanish too, from Qt's translations where they are installed.
    QTranslator qtTexts;
    if (QLocale::system().language() == QLocale::Spanish &&
        qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    // For the screenshots and checks of a dark theme only: the program has no
    // settings of its own beyond its file.
    if (qEnvironmentVariable("MORVANE_PALETTE") == QLatin1String("dark"))
        QApplication::setPalette(DarkPalette());

    QApplication::setWindowIcon(ProgramIcon());
    ShownWindows shownWindows;

    AppState state;
    state.locale = SystemLocaleData();

    TFTray FTray(state);
    ConnectGuarded(&guard, &SingleInstanceGuard::comeForwardRequested, &FTray, &TFTray::ComeForward);
    FTray.FormCreate();
    FTray.show();
    return app.exec();
}
