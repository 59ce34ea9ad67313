#include "pictures/picture_decode.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

#include <condition_variable>
#include <exception>
#include <mutex>

namespace morvane {

struct PictureDecode::Shared {
    std::mutex mutex;
    std::condition_variable doneChanged;
    std::atomic<bool> cancelled{false};
    bool done = false;
    ShownPicture picture;
    std::exception_ptr error;
    QObject *context = nullptr;
    std::function<void()> ready;
};

PictureDecode::PictureDecode(const QByteArray &nativePath, const PictureView &view) : shared_(std::make_shared<Shared>())
{
    thread_ = std::thread([shared = shared_, nativePath, view] {
        DecodeStop stop{&shared->cancelled, QDeadlineTimer(kBackstop)};
        ShownPicture picture;
        std::exception_ptr error;
        try {
            picture = LoadPictureAt(nativePath, view, stop);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->picture = std::move(picture);
        shared->error = error;
        shared->done = true;
        shared->doneChanged.notify_all();
        if (shared->context)
            QMetaObject::invokeMethod(shared->context, shared->ready, Qt::QueuedConnection);
    });
}

PictureDecode::~PictureDecode()
{
    // A metafile's budget reads the flag at each charge, so its play ends
    // within a record's work; a bitmap, an icon or a GIF is one call into
    // Qt's reader, which is waited for to its end. Joining keeps the thread
    // from outliving the fonts and the context it reports to.
    shared_->cancelled = true;
    thread_.join();
}

bool PictureDecode::wait(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    return shared_->doneChanged.wait_for(lock, timeout, [this] { return shared_->done; });
}

void PictureDecode::whenDone(QObject *context, std::function<void()> ready)
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->done && context) {
        QMetaObject::invokeMethod(context, std::move(ready), Qt::QueuedConnection);
        return;
    }
    shared_->context = context;
    shared_->ready = std::move(ready);
}

ShownPicture PictureDecode::result() const
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->error)
        std::rethrow_exception(shared_->error);
    return shared_->picture;
}

std::optional<ShownPicture> AwaitPicture(PictureDecode &decode)
{
    // The loop runs even for a picture that is already done: what was
    // waiting for the thread (a repaint, a key) goes first, in its order.
    QEventLoop loop;
    bool finished = false;
    decode.whenDone(&loop, [&] {
        finished = true;
        loop.quit();
    });
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    loop.exec();
    QGuiApplication::restoreOverrideCursor();
    decode.whenDone(nullptr, {}); // the loop goes now
    if (!finished)
        return std::nullopt;
    return decode.result();
}

} // namespace morvane
