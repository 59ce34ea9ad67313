#include "pictures/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<QByteArray> ReadRegularFile(const QByteArray &nativePath, qint64 maxBytes)
{
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer, and some
    // devices wait for a carrier; the type is then read from the open
    // descriptor itself, so nothing can be swapped in between.
    const Descriptor file(::open(nativePath.constData(),
                                 O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return std::nullopt;
    struct stat status;
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxBytes)
        return std::nullopt;

    // The size is where reading starts, not a promise: the file may grow or
    // shrink meanwhile, and the cap holds for what is actually read.
    QByteArray data;
    data.resize(qsizetype(status.st_size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used > maxBytes)
                return std::nullopt;
            data.resize(qsizetype(std::min<qint64>(maxBytes + 1, qint64(used) * 2 + 4096)));
        }
        const ssize_t got = ::read(file.get(), data.data() + used, std::size_t(data.size() - used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        used += got;
    }
    if (used > maxBytes)
        return std::nullopt;
    data.resize(used);
    return data;
}

} // namespace morvane
