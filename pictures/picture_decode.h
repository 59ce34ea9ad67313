// A picture file decoded on a thread of its own, so that no file, however
// slow to play, holds the thread that shows it. Cancelled and waited for
// when destroyed; a decode past the wall-clock backstop is "not valid", as
// a metafile over its budget is.
#pragma once

#include "pictures/picture_loader.h"

#include <QObject>
#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace morvane {

class PictureDecode {
public:
    // Past this a decode gives up: the budget decides long before it for
    // any picture the budget knows how to price.
    static constexpr std::chrono::milliseconds kBackstop{3000};

    // nativePath: the file system's bytes for the name (QFile::encodeName).
    PictureDecode(const QByteArray &nativePath, const PictureView &view);
    ~PictureDecode();
    PictureDecode(const PictureDecode &) = delete;
    PictureDecode &operator=(const PictureDecode &) = delete;

    // Waits at most timeout; true once the decode is done.
    bool wait(std::chrono::milliseconds timeout);
    // Calls ready on context's thread, from its event loop, once the decode
    // is done (soon after, if it is already). context must outlive this, or
    // be replaced first: a null context calls nothing.
    void whenDone(QObject *context, std::function<void()> ready);
    // The decoded picture, once done; throws the PictureError it failed with.
    ShownPicture result() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

// Waits for decode while the application's events run (windows repaint,
// keys reach the calculator), with the busy cursor; the picture, or nullopt
// when an event loop was told to quit first. Throws the decode's PictureError.
std::optional<ShownPicture> AwaitPicture(PictureDecode &decode);

} // namespace morvane
