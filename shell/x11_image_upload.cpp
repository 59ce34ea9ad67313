#include "shell/x11_image_upload.h"

#include <QByteArray>
#include <QtGlobal>

namespace morvane {

void PreferSocketImageUpload()
{
    // Through shared memory, every flush of a window (the clock repaints each
    // second) is answered by a completion event that wakes Qt's X event
    // thread and then the main thread: two of the four wake-ups a second at
    // idle. The windows are small, so their pixels cost nothing noticeable on
    // the connection.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}

} // namespace morvane
