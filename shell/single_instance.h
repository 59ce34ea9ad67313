// One running copy per user and title: the first start holds a lock file and
// listens on a local socket in the user's runtime directory; a later start
// asks that copy to come forward and then ends.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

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
    void Listen();
    void AcceptConnections();
    void AskRunningCopyForward();

    QString m_directory;
    QString m_identity;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace morvane
