// How window contents reach the X server, chosen while the application object
// connects to it.
#pragma once

namespace morvane {

// Window contents go over the X connection rather than through shared memory,
// unless QT_XCB_NO_MITSHM is already set (empty keeps shared memory). Made
// before the application object and ended after it, so that the choice stays
// with this program and programs started from it (the browser) do not inherit it.
class SocketImageUpload {
public:
    SocketImageUpload();
    // Once the X connection is made: takes the variable out of the environment again.
    void Connected();

private:
    bool setHere_ = false;
};

} // namespace morvane
