#include "dialogs/dialog_window.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace morvane {

void PrepareDialogWindow(QDialog *dialog, const QString &caption, int clientWidth, int clientHeight)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(clientWidth, clientHeight);

    QWidget *owner = dialog->parentWidget();
    QScreen *screen = owner ? owner->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // Placed by hand, so QDialog does not centre it over its owner instead.
        const QRect area = screen->availableGeometry();
        dialog->move(area.center() - QPoint(clientWidth / 2, clientHeight / 2));
    }
}

} // namespace morvane
