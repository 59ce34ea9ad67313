#include "shell/platform/x11_image_upload.h"

#include <QByteArray>
#include <QtGlobal>

namespace morvane {

namespace {
constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
}

SocketImageUpload::SocketImageUpload()
{
    // Through shared memory, every flush of a window (the clock repaints each
    // second) is answered by a completion event that wakes Qt's X event
    // thread and then the main thread: two of the four wake-ups a second at
    // idle. The windows are small, so their pixels cost nothing noticeable on
    // the connection. Qt reads the variable when it connects to the server.
    if (!qEnvironmentVariableIsSet(kNoSharedMemory)) {
        qputenv(kNoSharedMemory, QByteArrayLiteral("1"));
        setHere_ = true;
    }
}

void SocketImageUpload::Connected()
{
    if (setHere_)
        qunsetenv(kNoSharedMemory);
    setHere_ = false;
}

} // namespace morvane
