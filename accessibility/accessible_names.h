// The names a screen reader speaks for the controls of a window that show no
// text of their own (pictures, picture buttons, fields): one table a window.
#pragma once

#include <cstddef>

class QWidget;

namespace morvane {

struct SpokenName {
    const char *control; // the control's object name
    const char *name;    // UTF-8
};

// Sets each control's accessible name; a control the window lacks is a fault
// in the table (asserted in debug builds, skipped otherwise).
void NameControls(QWidget *window, const SpokenName *names, std::size_t count);

template<std::size_t N>
void NameControls(QWidget *window, const SpokenName (&names)[N])
{
    NameControls(window, names, N);
}

} // namespace morvane
