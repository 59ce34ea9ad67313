/*
 * Applies a table of spoken names to a window, finding each control by its object name at any
 * depth below the window.
 */
#include "accessibility/accessible_names.h"

#include <QWidget>

namespace morvane {

void NameControls(QWidget *window, const SpokenName *names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        auto *control = window->findChild<QWidget *>(QString::fromLatin1(names[i].control));
        Q_ASSERT_X(control, "NameControls", names[i].control);
        if (control)
            control->setAccessibleName(QString::fromUtf8(names[i].name));
    }
}

} // namespace morvane
