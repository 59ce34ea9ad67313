#include "shell/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The socket is plain POSIX: Qt's local sockets would bring the whole network
// library, with its Kerberos and proxy dependencies, into every start.
namespace morvane {

namespace {
// "forward\n", or "forward TOKEN\n" with the launcher's activation token.
constexpr char kForwardRequest[] = "forward";
constexpr int kMaxToken = 1024; // tokens are far shorter; a longer one is no token
constexpr int kMaxRequest = sizeof kForwardRequest + kMaxToken + 1;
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

// A token is printable ASCII without spaces: it goes on one line of the
// request, and the running copy hands it to the compositor as it is.
bool UsableToken(const QByteArray &token)
{
    if (token.isEmpty() || token.size() > kMaxToken)
        return false;
    for (char c : token)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

// Reads one request; false when it is none.
bool ParseRequest(const QByteArray &request, QByteArray &token)
{
    token.clear();
    const QByteArray command(kForwardRequest);
    if (request == command + '\n')
        return true;
    if (!request.startsWith(command + ' ') || !request.endsWith('\n'))
        return false;
    token = request.mid(command.size() + 1, request.size() - command.size() - 2);
    return UsableToken(token);
}

enum class LockResult { Taken, HeldElsewhere, Unusable };

// Takes the lock on the file at `path`, creating the file when it is missing.
// The file is removed when its holder ends, so a lock taken on a file that a
// holder removed in the meantime is given up and taken again on the new one.
LockResult TakeLock(const QByteArray &path, int &lockFd)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return LockResult::Unusable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Unusable;
        }
        struct stat locked {}, named {};
        if (::fstat(fd, &locked) == 0 && ::stat(path.constData(), &named) == 0 && locked.st_dev == named.st_dev
            && locked.st_ino == named.st_ino) {
            lockFd = fd;
            return LockResult::Taken;
        }
        ::close(fd);
    }
    return LockResult::Unusable;
}

// A folder of the user's own for the lock and the socket, under the home
// folder: a real folder (not a link), owned by the user and open to no one
// else, made so when missing. Empty when none can be had.
QString OwnFolderUnderHome()
{
    const QByteArray path = QFile::encodeName(QDir::homePath() + QStringLiteral("/.cache/morvane-runtime"));
    ::mkdir(QFile::encodeName(QDir::homePath() + QStringLiteral("/.cache")).constData(), 0700);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info;
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return {};
    return QFile::decodeName(path);
}

// The user's runtime directory, as the session names it. Without one Qt
// would take /tmp/runtime-<user>, which another user may have made first
// (Qt then refuses it): the guard goes to a folder only this user can own.
QString GuardFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            return runtime;
    }
    return OwnFolderUnderHome();
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &identity, QObject *parent)
    : QObject(parent),
      directory_(GuardFolder()),
      identity_(identity)
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    // Each notifier goes before its descriptor is closed, as the listener's does.
    for (auto &client : clients_) {
        client.second.notifier.reset();
        ::close(client.first);
    }
    if (listener_ >= 0) {
        listenerNotifier_.reset();
        ::close(listener_);
        // The socket file goes before the lock does.
        ::unlink(QFile::encodeName(SocketPath()).constData());
    }
    if (lock_ >= 0) {
        // Removed while still locked: a start that opens it now finds the
        // name gone when it checks, and takes a new file.
        ::unlink(QFile::encodeName(LockPath()).constData());
        ::close(lock_);
    }
}

QString SingleInstanceGuard::LockPath() const
{
    return directory_ + QLatin1Char('/') + identity_ + QStringLiteral(".lock");
}

QString SingleInstanceGuard::SocketPath() const
{
    return directory_ + QLatin1Char('/') + identity_ + QStringLiteral(".socket");
}

bool SingleInstanceGuard::TakeOrForward(const QByteArray &activationToken)
{
    if (directory_.isEmpty())
        return true; // not even a folder in the home folder: nowhere to hold the lock
    switch (TakeLock(QFile::encodeName(LockPath()), lock_)) {
    case LockResult::Taken:
        Listen();
        return true;
    case LockResult::HeldElsewhere:
        AskRunningCopyForward(activationToken);
        return false;
    case LockResult::Unusable:
        break;
    }
    // No lock can be had here at all: better to run unguarded than not at all.
    return true;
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
    listener_ = fd;
    listenerNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(listenerNotifier_.get(), &QSocketNotifier::activated, this,
            &SingleInstanceGuard::AcceptConnections);
}

void SingleInstanceGuard::AcceptConnections()
{
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return; // EAGAIN: no more waiting
        if (!FromThisUser(fd)) {
            ::close(fd);
            continue;
        }
        Client &client = clients_[fd];
        client.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(client.notifier.get(), &QSocketNotifier::activated, this, [this, fd] { ReadRequest(fd); });
    }
}

void SingleInstanceGuard::ReadRequest(int fd)
{
    Client &client = clients_[fd];
    char buffer[kMaxRequest];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
        client.received.append(buffer, count);
    const bool ended = count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR);
    if (!ended && !client.received.contains('\n') && client.received.size() < kMaxRequest)
        return; // the rest of the line is still on its way
    QByteArray token;
    const bool forward = ParseRequest(client.received, token);
    // The notifier is inside the entry; it is dropped once its signal is done.
    client.notifier->setEnabled(false);
    client.notifier.release()->deleteLater();
    clients_.erase(fd);
    ::close(fd);
    if (forward)
        emit comeForwardRequested(token);
}

void SingleInstanceGuard::AskRunningCopyForward(const QByteArray &activationToken)
{
    QByteArray request(kForwardRequest);
    if (UsableToken(activationToken))
        request += ' ' + activationToken;
    request += '\n';
    sockaddr_un address;
    if (!SocketAddress(SocketPath(), address))
        return;
    const QDeadlineTimer deadline(kConnectPatienceMs);
    do {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
            ::send(fd, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL);
            ::close(fd);
            return;
        }
        ::close(fd);
        QThread::msleep(kRetryPauseMs);
    } while (!deadline.hasExpired());
}

} // namespace morvane
