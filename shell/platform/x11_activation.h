// Gives the focus to a window on behalf of the user when the request reaches
// the program from outside, as a later start's does: the program then holds
// no recent user timestamp, and X11 ignores activation requests that carry
// an old one. Elsewhere this does nothing.
#pragma once

class QWidget;

namespace morvane {

void ActivateForUser(QWidget *window);

} // namespace morvane
