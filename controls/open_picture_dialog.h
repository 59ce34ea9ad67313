// The open-picture dialog: the picture file types and a preview of the
// selected file beside the list.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace morvane {

// The file-type list in order; the first is chosen when the dialog opens.
QStringList PictureFileFilters();

// The dialog ChoosePictureFile runs, set up but not shown (tests look into it).
std::unique_ptr<QFileDialog> MakePictureFileDialog(QWidget *parent, const QString &preselected);

// Returns the full path of the chosen file, or nullopt when cancelled.
// preselected (may be empty) is selected when the dialog opens.
std::optional<QString> ChoosePictureFile(QWidget *parent, const QString &preselected);

} // namespace morvane
