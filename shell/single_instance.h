// One running copy per user and title: the first start holds a lock file and
// listens on a local socket in the user's runtime directory; a later start
// asks that copy to come forward and then ends.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QLockFile;
class QSocketNotifier;

namespace morvane {

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // `identity` names the files: <runtime>/<identity>.lock and .socket.
    explicit SingleInstanceGuard(const QString &identity, QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when this process is now the running copy and listens for later
    // starts. False when another copy runs: it has been asked to come forward
    // and this process should end.
    bool TakeOrForward();

    QString LockPath() const;
    QString SocketPath() const;

signals:
    // A later start asked this copy to bring its window forward.
    void comeForwardRequested();

private:
    struct Client {
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray received;
    };

    void Listen();
    void AcceptConnections();
    void ReadRequest(int fd);
    void AskRunningCopyForward();

    QString m_directory;
    QString m_identity;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_listenerNotifier;
    std::map<int, Client> m_clients;
};

} // namespace morvane
