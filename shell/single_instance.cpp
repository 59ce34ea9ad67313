#include "shell/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace morvane {

namespace {
constexpr char kForwardRequest[] = "forward\n";
// A copy that has just taken the lock may need a moment before it listens.
constexpr int kConnectPatienceMs = 2000;
constexpr int kConnectAttemptMs = 200;
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &identity, QObject *parent)
    : QObject(parent),
      // Qt creates the runtime directory owner-only (0700) when it is missing.
      m_directory(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)),
      m_identity(identity)
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_server)
        m_server->close(); // removes the socket file before the lock goes
}

QString SingleInstanceGuard::LockPath() const
{
    return m_directory + QLatin1Char('/') + m_identity + QStringLiteral(".lock");
}

QString SingleInstanceGuard::SocketPath() const
{
    return m_directory + QLatin1Char('/') + m_identity + QStringLiteral(".socket");
}

bool SingleInstanceGuard::TakeOrForward()
{
    m_lock = std::make_unique<QLockFile>(LockPath());
    // The lock is held for the whole run, so it must never go stale by age;
    // a holder that died (even by SIGKILL) is still found by its dead PID.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        Listen();
        return true;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // No lock can be made here at all: better to run unguarded than not at all.
        m_lock.reset();
        return true;
    }
    AskRunningCopyForward();
    return false;
}

void SingleInstanceGuard::Listen()
{
    // Holding the lock, any socket file left is stale: a killed copy's.
    QLocalServer::removeServer(SocketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::AcceptConnections);
    // Should listening fail, this copy still runs; later starts just end.
    m_server->listen(SocketPath());
}

void SingleInstanceGuard::AcceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine();
            socket->disconnectFromServer();
            if (request == kForwardRequest)
                emit comeForwardRequested();
        });
    }
}

void SingleInstanceGuard::AskRunningCopyForward()
{
    const QDeadlineTimer deadline(kConnectPatienceMs);
    QLocalSocket socket;
    do {
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(kConnectAttemptMs)) {
            socket.write(kForwardRequest);
            socket.waitForBytesWritten(kConnectAttemptMs);
            socket.disconnectFromServer();
            return;
        }
        socket.abort();
        QThread::msleep(50);
    } while (!deadline.hasExpired());
}

} // namespace morvane
