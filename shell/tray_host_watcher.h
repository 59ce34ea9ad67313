// Whether the desktop has a tray host, and word when one appears: an X11 tray
// (the owner of the _NET_SYSTEM_TRAY_S<screen> selection) or a StatusNotifier
// host (org.kde.StatusNotifierWatcher on the session bus, with a host
// registered). Qt settles the kind of its tray icon once, at the first tray
// call or for each icon it makes, so the icon is made only once a host is
// known here, and Qt then finds that host. Autostart often races the panel.
// The watcher alone is no host: whether one registered with it is told apart.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

class QDBusServiceWatcher;

namespace morvane {

struct X11TraySelection;

class TrayHostWatcher : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TrayHostWatcher(QObject *parent = nullptr);
    ~TrayHostWatcher() override;

    // Starts watching both kinds of host; later calls do nothing.
    void Start();

    // Asks the X server for its tray each time; the StatusNotifier host is
    // known from the bus's last word on it. Until the bus's first answer no
    // host is known at all, so that an X11 tray is not taken for the only
    // one before the bus has said whether it has a watcher.
    bool HostPresent() const;

    // Whether the bus has a StatusNotifier watcher that no host registered with.
    bool NotifierWatcherWithoutHost() const { return notifier_ == Notifier::WatcherWithoutHost; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // A tray host appeared or went away.
    void hostChanged();

private slots:
    // Asks the StatusNotifier watcher whether a host is registered with it.
    void AskNotifierWatcher();

private:
    enum class Notifier { Unknown, None, WatcherWithoutHost, Host };
    void SetNotifier(Notifier notifier);

    bool started_ = false;
    Notifier notifier_ = Notifier::None; // Unknown from Start until the bus answers
    QDBusServiceWatcher *notifierWatcher_ = nullptr;
    std::unique_ptr<X11TraySelection> x11Tray_;
};

} // namespace morvane
