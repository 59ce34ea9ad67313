#include "shell/tray_host_watcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#ifdef MORVANE_HAVE_XCB
#include "shell/platform/x11_client.h"
#include "shell/platform/x11_tray_selection.h"
#else
namespace morvane {
struct X11TraySelection {};
} // namespace morvane
#endif

namespace morvane {

namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
} // namespace

TrayHostWatcher::TrayHostWatcher(QObject *parent) : QObject(parent) {}

TrayHostWatcher::~TrayHostWatcher()
{
    if (x11Tray_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TrayHostWatcher::Start()
{
    if (started_)
        return;
    started_ = true;

#ifdef MORVANE_HAVE_XCB
    if (xcb_connection_t *connection = X11Connection()) {
        x11Tray_ = std::make_unique<X11TraySelection>(WatchTraySelection(connection));
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    notifier_ = Notifier::Unknown;
    // The watcher comes and goes with the panel; a host registers with it
    // after it is there, and says so with a signal.
    notifierWatcher_ = new QDBusServiceWatcher(kWatcherService, bus,
                                               QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(notifierWatcher_, &QDBusServiceWatcher::serviceRegistered, this,
            &TrayHostWatcher::AskNotifierWatcher);
    connect(notifierWatcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { SetNotifier(Notifier::None); });
    for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus.connect(kWatcherService, kWatcherPath, kWatcherService, QString::fromLatin1(signal), this,
                    SLOT(AskNotifierWatcher()));
    AskNotifierWatcher();
}

bool TrayHostWatcher::HostPresent() const
{
    if (notifier_ == Notifier::Host)
        return true;
    if (notifier_ == Notifier::Unknown)
        return false;
#ifdef MORVANE_HAVE_XCB
    if (x11Tray_)
        if (xcb_connection_t *connection = X11Connection())
            return TraySelectionOwned(connection, *x11Tray_);
#endif
    return false;
}

void TrayHostWatcher::AskNotifierWatcher()
{
    // Asked without waiting: the answer comes back as an event. A missing
    // watcher answers that the service is unknown; a watcher that answers
    // with another error has no host that could be asked for.
    QDBusMessage ask = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    ask << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto *pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        call->deleteLater();
        if (reply.isError())
            SetNotifier(reply.error().type() == QDBusError::ServiceUnknown ? Notifier::None
                                                                           : Notifier::WatcherWithoutHost);
        else
            SetNotifier(reply.value().variant().toBool() ? Notifier::Host : Notifier::WatcherWithoutHost);
    });
}

void TrayHostWatcher::SetNotifier(Notifier notifier)
{
    if (notifier == notifier_)
        return;
    notifier_ = notifier;
    emit hostChanged();
}

bool TrayHostWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef MORVANE_HAVE_XCB
    if (x11Tray_ && eventType == "xcb_generic_event_t"
        && IsTrayManagerAnnouncement(static_cast<const xcb_generic_event_t *>(message), *x11Tray_))
        // Told once Qt is done with the event, so the icon is not made in
        // the middle of Qt's own event handling.
        QMetaObject::invokeMethod(this, &TrayHostWatcher::hostChanged, Qt::QueuedConnection);
#else
    (void)eventType;
    (void)message;
#endif
    return false; // Qt reads the announcement too
}

} // namespace morvane
