// What both dialogs share as windows: modeless, freed when closed, a fixed
// client size, a title bar with only a close box, centred on the screen.
#pragma once

#include <QString>

class QDialog;

namespace morvane {

void PrepareDialogWindow(QDialog *dialog, const QString &caption, int clientWidth, int clientHeight);

} // namespace morvane
