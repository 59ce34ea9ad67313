// How window contents reach the X server, chosen before the application object
// connects to it.
#pragma once

namespace morvane {

// Window contents go over the X connection rather than through shared memory,
// unless QT_XCB_NO_MITSHM is already set (empty keeps shared memory).
void PreferSocketImageUpload();

} // namespace morvane
