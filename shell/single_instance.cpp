#include "shell/single_instance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The socket is plain POSIX: Qt's local sockets would bring the whole network
// library, with its Kerberos and proxy dependencies, into every start.
namespace morvane {

namespace {
constexpr char kForwardRequest[] = "forward\n";
constexpr int kMaxRequest = 64;
// A copy that has just taken the lock may need a moment before it listens.
constexpr int kConnectPatienceMs = 2000;
constexpr int kRetryPauseMs = 50;

bool SocketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), bytes.size());
    return true;
}

// The socket file is owner-only already; the peer's credentials are checked
// as well, so that only this user's own starts are ever answered.
bool FromThisUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}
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
    for (auto &client : m_clients)
        ::close(client.first);
    if (m_listener >= 0) {
        m_listenerNotifier.reset();
        ::close(m_listener);
        // The socket file goes before the lock does.
        ::unlink(QFile::encodeName(SocketPath()).constData());
    }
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
    if (m_directory.isEmpty())
        return true; // no usable runtime directory: run unguarded rather than not at all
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
    // Should listening fail, this copy still runs; later starts just end.
    sockaddr_un address;
    if (!SocketAddress(SocketPath(), address))
        return;
    // Holding the lock, any socket file left is stale: a killed copy's.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    m_listenerNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_listenerNotifier.get(), &QSocketNotifier::activated, this,
            &SingleInstanceGuard::AcceptConnections);
}

void SingleInstanceGuard::AcceptConnections()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return; // EAGAIN: no more waiting
        if (!FromThisUser(fd)) {
            ::close(fd);
            continue;
        }
        Client &client = m_clients[fd];
        client.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(client.notifier.get(), &QSocketNotifier::activated, this, [this, fd] { ReadRequest(fd); });
    }
}

void SingleInstanceGuard::ReadRequest(int fd)
{
    Client &client = m_clients[fd];
    char buffer[kMaxRequest];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
        client.received.append(buffer, count);
    const bool ended = count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR);
    if (!ended && !client.received.contains('\n') && client.received.size() < kMaxRequest)
        return; // the rest of the line is still on its way
    const bool forward = client.received == kForwardRequest;
    // The notifier is inside the entry; it is dropped once its signal is done.
    client.notifier->setEnabled(false);
    client.notifier.release()->deleteLater();
    m_clients.erase(fd);
    ::close(fd);
    if (forward)
        emit comeForwardRequested();
}

void SingleInstanceGuard::AskRunningCopyForward()
{
    sockaddr_un address;
    if (!SocketAddress(SocketPath(), address))
        return;
    const QDeadlineTimer deadline(kConnectPatienceMs);
    do {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
            ::send(fd, kForwardRequest, sizeof kForwardRequest - 1, MSG_NOSIGNAL);
            ::close(fd);
            return;
        }
        ::close(fd);
        QThread::msleep(kRetryPauseMs);
    } while (!deadline.hasExpired());
}

} // namespace morvane
