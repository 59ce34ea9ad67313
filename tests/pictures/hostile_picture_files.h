// Picture paths that are no readable regular file of a sane size: each must
// be refused at once, never block or be read without end. Shared by the
// loader, open-picture dialog and calculator tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace morvane::testing {

struct HostilePicture {
    const char *name;
    QString (*make)(const QDir &folder); // returns the path, ending in .bmp
    bool isFolder; // the dialog moves into it rather than previewing it
};

inline QString MakeFifo(const QDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("fifo.bmp"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

inline QString LinkTo(const QDir &folder, const char *target, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(QFile::link(QString::fromLatin1(target), path)) << target;
    return path;
}

inline QString MakeFolder(const QDir &folder)
{
    EXPECT_TRUE(folder.mkdir(QStringLiteral("folder.bmp")));
    return folder.filePath(QStringLiteral("folder.bmp"));
}

// One byte over the loader's 256 MB cap, sparse: it costs no disk.
inline QString MakeOversized(const QDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("huge.bmp"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM");
    EXPECT_TRUE(file.resize(256ll * 1024 * 1024 + 1));
    return path;
}

inline std::vector<HostilePicture> HostilePictures()
{
    return {
        {"Fifo", MakeFifo, false},
        {"LinkToZeroDevice", [](const QDir &d) { return LinkTo(d, "/dev/zero", "zero.bmp"); }, false},
        {"LinkToRandomDevice", [](const QDir &d) { return LinkTo(d, "/dev/urandom", "random.bmp"); }, false},
        {"Folder", MakeFolder, true},
        {"OverTheSizeCap", MakeOversized, false},
        {"Missing", [](const QDir &d) { return d.filePath(QStringLiteral("missing.bmp")); }, false},
    };
}

// Ends the test program when a step hangs: a blocked open or an endless
// read would otherwise stall the whole run without a word.
class HangWatchdog {
public:
    explicit HangWatchdog(unsigned seconds = 20) { ::alarm(seconds); }
    ~HangWatchdog() { ::alarm(0); }
    HangWatchdog(const HangWatchdog &) = delete;
    HangWatchdog &operator=(const HangWatchdog &) = delete;
};

} // namespace morvane::testing
