// One running copy per user and title: the first start holds a lock on a file
// in the user's runtime directory and listens on a local socket there; a later
// start asks that copy to come forward and then ends. The lock is the
// kernel's (flock), held for the life of the process and released with it, so
// it cannot go stale, and whatever the file holds does not matter.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QSocketNotifier;

namespace morvane {

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // `identity` names the files: <runtime>/<identity>.lock and .socket.
    explicit SingleInstanceGuard(const QString &identity, QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when this process is now the running copy and listens for later
    // starts. False when another copy runs: it has been asked to come forward,
    // with the launcher's activation token when there is one (Wayland's
    // xdg-activation lets a window take the focus only with such a token),
    // and this process should end.
    bool TakeOrForward(const QByteArray &activationToken = {});

    QString LockPath() const;
    QString SocketPath() const;

signals:
    // A later start asked this copy to bring its window forward; the token
    // its launcher gave it, or empty.
    void comeForwardRequested(const QByteArray &activationToken);

private:
    struct Client {
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray received;
    };

    void Listen();
    void AcceptConnections();
    void ReadRequest(int fd);
    void AskRunningCopyForward(const QByteArray &activationToken);

    QString directory_;
    QString identity_;
    int lock_ = -1; // the locked file, open for the whole run
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> listenerNotifier_;
    std::map<int, Client> clients_;
};

} // namespace morvane
