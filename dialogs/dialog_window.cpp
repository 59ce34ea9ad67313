/*
 * Sets a dialog's window flags, lifetime, title, fixed size and position in one call.
 */
#include "dialogs/dialog_window.h"

#include "controls/window_placement.h"

#include <QDialog>
#include <QScreen>

namespace morvane {

void PrepareDialogWindow(QDialog *dialog, const QString &caption, int clientWidth, int clientHeight)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    // Closing deletes the dialog, so it must come from new.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(clientWidth, clientHeight);

    // Placed by hand, so QDialog does not centre it over its owner instead.
    if (QScreen *screen = ScreenFor(dialog->parentWidget())) {
        const QRect area = screen->availableGeometry();
        // A 650 by 380 dialog goes 325 left of and 190 above the centre.
        PlaceWindow(dialog, screen, area.center() - QPoint(clientWidth / 2, clientHeight / 2));
    }
}

} // namespace morvane
