// The one-running-copy guard: a second guard in the same runtime directory is
// refused and wakes the first; a copy that was killed, or any file left in the
// lock's place, blocks nobody.
#include "shell/single_instance.h"
#include "wait_for.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using morvane::SingleInstanceGuard;

namespace {

// Runs several guards inside one test process, each standing for a separate start of the program,
// and watches what TakeOrForward returns and which comeForwardRequested signals reach the guard
// that holds the lock. The fixture points XDG_RUNTIME_DIR at a fresh temporary directory, so lock
// and socket files never meet those of a real session. Handlers are connected before the requests
// are sent, and WaitFor then turns the event loop until the signals arrive. Leftovers of dead
// copies are made by hand or by a forked child, and malformed requests go straight to the socket.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        // The value is copied into a string at once, because the setenv below may invalidate the
        // pointer that getenv returned.
        if (const char *old = std::getenv("XDG_RUNTIME_DIR"))
            oldRuntime = old;
        setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override
    {
        // Empty stands for a variable that was not set, so it is removed again instead of being
        // left pointing at the temporary directory.
        if (oldRuntime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    }

    // Counts the forward requests a guard receives.
    static std::shared_ptr<int> CountRequests(SingleInstanceGuard &guard)
    {
        // The lambda holds its own share of the counter, so the count stays valid for as long as
        // either the connection or the caller needs it.
        auto count = std::make_shared<int>(0);
        QObject::connect(&guard, &SingleInstanceGuard::comeForwardRequested, [count] { ++*count; });
        return count;
    }

    QTemporaryDir runtime;
    std::string oldRuntime;
};

TEST_F(SingleInstanceTest, SecondStartIsRefusedAndWakesTheFirst)
{
    SingleInstanceGuard first(QStringLiteral("Vumo"));
    const auto requests = CountRequests(first);
    ASSERT_TRUE(first.TakeOrForward());
    EXPECT_EQ(first.LockPath(), runtime.filePath(QStringLiteral("Vumo.lock")));
    EXPECT_EQ(first.SocketPath(), runtime.filePath(QStringLiteral("Vumo.socket")));

    // The count runs on over both rounds: 1 after the first later start, 2 after the second. The
    // second round shows that the first copy still listens after it has served a request.
    for (int start = 1; start <= 2; ++start) {
        SingleInstanceGuard later(QStringLiteral("Vumo"));
        EXPECT_FALSE(later.TakeOrForward());
        EXPECT_TRUE(WaitFor([&] { return *requests == start; }));
    }

    // Another title is another program.
    SingleInstanceGuard other(QStringLiteral("Otro"));
    // The title names the files, so this guard contends for Otro.lock and not for the held
    // Vumo.lock.
    EXPECT_TRUE(other.TakeOrForward());
}

// Without a runtime directory the guard takes a folder of the user's own
// under the home folder, never /tmp where another user may have made the
// folder first; a link in that folder's place is not followed.
TEST_F(SingleInstanceTest, WithoutARuntimeDirectoryTheGuardStaysInTheHomeFolder)
{
    QTemporaryDir home, elsewhere;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    unsetenv("XDG_RUNTIME_DIR");
    const QString own = home.filePath(QStringLiteral(".cache/morvane-runtime"));
    {
        SingleInstanceGuard first(QStringLiteral("Vumo"));
        ASSERT_TRUE(first.TakeOrForward());
        EXPECT_EQ(first.LockPath(), own + QStringLiteral("/Vumo.lock"));
        // lstat does not follow links, so the directory check below would fail on a link. The mask
        // 0777 leaves the permission bits alone, and 0700 admits the owner only.
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        SingleInstanceGuard later(QStringLiteral("Vumo"));
        EXPECT_FALSE(later.TakeOrForward()) << "the second copy is guarded against";
    }
    // The real folder has to go first, since QFile::link does not replace an existing entry. Both
    // guards that used it ended with the block above.
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), own));
    SingleInstanceGuard first(QStringLiteral("Vumo"));
    EXPECT_FALSE(first.LockPath().startsWith(own)) << first.LockPath().toStdString();
    // Nothing may have been created through the link either.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    // The fixture restores only XDG_RUNTIME_DIR, so HOME is put back here.
    qputenv("HOME", oldHome);
}

TEST_F(SingleInstanceTest, EndedCopyLeavesNothingBehind)
{
    {
        SingleInstanceGuard first(QStringLiteral("Vumo"));
        ASSERT_TRUE(first.TakeOrForward());
    }
    EXPECT_FALSE(QFile::exists(runtime.filePath(QStringLiteral("Vumo.lock"))));
    EXPECT_FALSE(QFile::exists(runtime.filePath(QStringLiteral("Vumo.socket"))));
    SingleInstanceGuard next(QStringLiteral("Vumo"));
    EXPECT_TRUE(next.TakeOrForward());
}

TEST_F(SingleInstanceTest, KilledCopyDoesNotBlockTheNextStart)
{
    const QString lockPath = runtime.filePath(QStringLiteral("Vumo.lock"));
    const QByteArray socketPath = runtime.filePath(QStringLiteral("Vumo.socket")).toLocal8Bit();

    // A child takes the lock, binds the socket and dies by SIGKILL, leaving both.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        // Zero turns off staleness by age; the lock is then judged only by whether its owner still
        // lives.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            _exit(1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(fd, 1) != 0)
            _exit(2);
        ::raise(SIGKILL);
        // Reached only if the signal did not end the child. The exit codes 1, 2 and 3 tell in the
        // parent's message which step failed, and _exit keeps the child from running on into the
        // test framework.
        _exit(3);
    }
    int status = 0;
    // Waiting also reaps the child. Until then its process ID still exists, and the lock's owner
    // could pass for a live process.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    ASSERT_TRUE(QFile::exists(lockPath));
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(socketPath)));

    SingleInstanceGuard next(QStringLiteral("Vumo"));
    const auto requests = CountRequests(next);
    ASSERT_TRUE(next.TakeOrForward());

    // The new copy listens on a fresh socket in place of the dead one.
    SingleInstanceGuard later(QStringLiteral("Vumo"));
    EXPECT_FALSE(later.TakeOrForward());
    EXPECT_TRUE(WaitFor([&] { return *requests == 1; }));
}

TEST_F(SingleInstanceTest, LeftoverLockFileNeverBlocksAStart)
{
    const QString lockPath = runtime.filePath(QStringLiteral("Vumo.lock"));
    // The garbage row gives its length, 20, because the zero byte would otherwise end the literal
    // after one byte. The last row has the layout of a QLockFile, process ID, program name and
    // host name, with ID 1, which is always running.
    const struct {
        const char *why;
        QByteArray bytes;
    } rows[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\xff\x00not a lock at all\n", 20)},
        {"naming a live process", QByteArray("1\nVumo\nhost\n")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.bytes);
        // Closing flushes the bytes to disk before the guard looks at the file.
        file.close();
        SingleInstanceGuard next(QStringLiteral("Vumo"));
        EXPECT_TRUE(next.TakeOrForward());
    }
}

TEST_F(SingleInstanceTest, TheLaterStartsActivationTokenReachesTheRunningCopy)
{
    // What the later start's launcher gave it goes over as it was; what
    // could not be a token (spaces, control characters, far too long) is
    // dropped, and the copy still comes forward.
    SingleInstanceGuard first(QStringLiteral("Vumo"));
    QList<QByteArray> received;
    QObject::connect(&first, &SingleInstanceGuard::comeForwardRequested,
                     [&](const QByteArray &token) { received << token; });
    ASSERT_TRUE(first.TakeOrForward());

    const struct { QByteArray given; QByteArray arrives; } cases[] = {
        {"", ""},
        {"gnome-shell/Calculadora/1234-5-host_TIME42", "gnome-shell/Calculadora/1234-5-host_TIME42"},
        {"two words", ""},
        {"line\nbreak", ""},
        {QByteArray(2000, 'x'), ""},
    };
    for (const auto &row : cases) {
        // Cut to 60 bytes so that the 2000-byte case does not flood the failure message.
        SCOPED_TRACE(row.given.left(60).toStdString());
        received.clear();
        SingleInstanceGuard later(QStringLiteral("Vumo"));
        EXPECT_FALSE(later.TakeOrForward(row.given));
        // The list is cleared for each case, so exactly one entry means one request for this
        // start, even where the token was dropped. Stopping here on failure keeps front() off an
        // empty list.
        ASSERT_TRUE(WaitFor([&] { return received.size() == 1; }));
        EXPECT_EQ(received.front(), row.arrives);
    }
}

TEST_F(SingleInstanceTest, OnlyAWellFormedRequestBringsTheCopyForward)
{
    SingleInstanceGuard first(QStringLiteral("Vumo"));
    const auto requests = CountRequests(first);
    ASSERT_TRUE(first.TakeOrForward());
    const QByteArray socketPath = first.SocketPath().toLocal8Bit();

    // In order: no token, a space with an empty token, two tokens, a different word, a token
    // without the closing newline, and a complete request with a token.
    const QByteArray requestsSent[] = {"forward\n", "forward \n", "forward a b\n", "forwardx\n",
                                       "forward tok", "forward tok\n"};
    for (const QByteArray &request : requestsSent) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
        // No event loop turns inside this loop, so a request may still lie queued in the kernel,
        // its sender already closed, when WaitFor starts.
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ASSERT_EQ(::send(fd, request.constData(), request.size(), 0), request.size());
        ::close(fd);
    }
    // The first and the last; the others are no requests.
    EXPECT_TRUE(WaitFor([&] { return *requests == 2; }));
    // WaitFor returns as soon as the count is 2. The extra 100 ms let a wrongly accepted request
    // show up as a third.
    QTest::qWait(100);
    EXPECT_EQ(*requests, 2);
}

} // namespace
