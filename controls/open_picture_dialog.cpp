#include "controls/open_picture_dialog.h"

#include "controls/cached_file_types.h"

#include "pictures/picture_decode.h"
#include "pictures/picture_formats.h"
#include "pictures/picture_loader.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

namespace morvane {

namespace {

constexpr int kPreviewSide = 150;
constexpr char kDialogName[] = "OpenPictureDialog1";
// What the preview waits before it shows the busy cursor and lets the
// picture come when it is ready: an ordinary picture comes in this time.
constexpr auto kPreviewWait = std::chrono::milliseconds(50);

// "*.bmp" becomes "*.[bB][mM][pP]": file names match in any letter case.
QStringList AnyCasePatterns(const QString &filter)
{
    const int open = filter.lastIndexOf(QLatin1Char('(')), close = filter.lastIndexOf(QLatin1Char(')'));
    QStringList patterns;
    for (const QString &pattern : filter.mid(open + 1, close - open - 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString anyCase;
        for (QChar c : pattern) {
            if (c.isLetter())
                anyCase += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
            else
                anyCase += c;
        }
        patterns << anyCase;
    }
    return patterns;
}

// Beside the file list: the selected picture scaled down, or why it cannot load.
class PicturePreview : public QWidget {
public:
    explicit PicturePreview(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("picturePreview"));
        auto *layout = new QVBoxLayout(this);
        picture_ = new QLabel(this);
        picture_->setObjectName(QStringLiteral("previewPicture"));
        picture_->setFixedSize(kPreviewSide, kPreviewSide);
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setFrameShape(QFrame::StyledPanel);
        picture_->setWordWrap(true);
        size_ = new QLabel(this);
        size_->setObjectName(QStringLiteral("previewSize"));
        size_->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture_);
        layout->addWidget(size_);
        layout->addStretch();
    }

    // Shows the file at once: the dialog is on screen.
    void showFile(const QString &path)
    {
        startDecode(path);
        awaitDecode();
    }

    // Shows the file once the dialog is shown: its decode runs while the
    // dialog gets ready and is waited for just before its first drawing.
    void preselect(const QString &path)
    {
        startDecode(path);
        if (isVisible())
            awaitDecode();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        awaitDecode();
    }

private:
    void startDecode(const QString &path)
    {
        decode_.reset(); // the file chosen before is not wanted now
        awaited_ = false;
        ++shownFile_;
        unsetCursor();
        picture_->clear();
        size_->clear();
        // Folders are moved into, not previewed; anything else that is no
        // regular file gets the loader's refusal, which opens nothing that blocks.
        if (path.isEmpty() || QFileInfo(path).isDir())
            return;
        // A metafile is played at the preview's size, not drawn whole first,
        // on a thread of its own: the dialog and the calculator repaint
        // while a slow one plays.
        decode_ = std::make_unique<PictureDecode>(QFile::encodeName(path),
                                                  PictureView::ScaledInto({kPreviewSide, kPreviewSide}));
    }

    // Shows the decoded file if it comes within the wait, and else lets it
    // come when it is ready, with the busy cursor meanwhile.
    void awaitDecode()
    {
        if (!decode_ || awaited_)
            return;
        awaited_ = true;
        if (decode_->wait(kPreviewWait)) {
            showDecoded();
            return;
        }
        setCursor(Qt::BusyCursor);
        decode_->whenDone(this, [this, file = shownFile_] {
            if (file == shownFile_)
                showDecoded();
        });
    }

    void showDecoded()
    {
        unsetCursor();
        try {
            // Decoded for the preview, it fits: scaled down as it is kept.
            const ShownPicture picture = decode_->result();
            picture_->setPixmap(QPixmap::fromImage(picture.image));
            size_->setText(QStringLiteral("%1 × %2").arg(picture.size.width()).arg(picture.size.height()));
        } catch (const std::exception &error) {
            picture_->setText(QString::fromStdString(error.what()));
        }
    }

    QLabel *picture_;
    QLabel *size_;
    std::unique_ptr<PictureDecode> decode_;
    bool awaited_ = false; // decode_ is waited for, or will show when done
    unsigned shownFile_ = 0; // which file the preview is for
};

// Qt reads only blank-separated patterns and matches them by letter case;
// the list's patterns are separated by ";" and must match any case.
void ApplyPatterns(QFileDialog &dialog, const QString &filter)
{
    auto *model = dialog.findChild<QFileSystemModel *>();
    const QStringList patterns = AnyCasePatterns(filter);
    if (model && model->nameFilters() != patterns)
        model->setNameFilters(patterns);
}

// How an open starts: the first file type, and the preselected file (may be
// empty) selected and previewed.
void StartPictureFileDialog(QFileDialog &dialog, const QString &preselected)
{
    const QFileInfo chosen(preselected);
    auto *preview = dynamic_cast<PicturePreview *>(dialog.findChild<QWidget *>(QStringLiteral("picturePreview")));
    // Previewed from here, as the list selects the file only once the folder
    // is read; first, so that the decode runs while the rest gets ready.
    preview->preselect(preselected.isEmpty() ? QString() : chosen.absoluteFilePath());
    // Setting the same file types again would sort the list anew, after the
    // dialog's first drawing, and draw it again.
    const QString all = PictureFileFilters().front();
    if (dialog.selectedNameFilter() != all)
        dialog.selectNameFilter(all);
    ApplyPatterns(dialog, all);
    if (preselected.isEmpty())
        return;
    dialog.setDirectory(chosen.absolutePath());
    dialog.selectFile(chosen.absoluteFilePath());
}

} // namespace

QStringList PictureFileFilters()
{
    QStringList patterns, filters;
    for (const PictureFormat &format : PictureFormats()) {
        patterns << QStringLiteral("*.") + QLatin1String(format.extension);
        filters << QLatin1String(format.dialogCaption);
    }
    filters.prepend(QStringLiteral("All (") + patterns.join(QLatin1Char(';')) + QLatin1Char(')'));
    return filters;
}

std::unique_ptr<QFileDialog> MakePictureFileDialog(QWidget *parent, const QString &preselected)
{
    auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Abrir"));
    dialog->setObjectName(QString::fromLatin1(kDialogName));
    dialog->setOption(QFileDialog::DontUseNativeDialog); // the preview needs Qt's own dialog
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(PictureFileFilters());
    // Made after the dialog's model, so that it is deleted after it too.
    dialog->setIconProvider(new CachedFileTypes(dialog.get()));

    QFileDialog *raw = dialog.get();
    QObject::connect(raw, &QFileDialog::filterSelected, raw, [raw](const QString &filter) { ApplyPatterns(*raw, filter); });

    auto *preview = new PicturePreview(raw);
    if (auto *grid = qobject_cast<QGridLayout *>(raw->layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(raw, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);

    StartPictureFileDialog(*raw, preselected);
    return dialog;
}

std::optional<QString> ChoosePictureFile(QWidget *parent, const QString &preselected)
{
    // A window's dialog is built at its first open and shown again at the
    // next that preselects a file: building one looks every icon up in the
    // icon theme and reads the folder's file types afresh, which takes many
    // frames. With nothing preselected the dialog is built anew, as the name
    // typed last cannot be cleared from outside.
    std::unique_ptr<QFileDialog> unowned(
        parent ? parent->findChild<QFileDialog *>(QString::fromLatin1(kDialogName), Qt::FindDirectChildrenOnly) : nullptr);
    QFileDialog *dialog = nullptr;
    if (unowned && !preselected.isEmpty()) {
        dialog = unowned.release();
        StartPictureFileDialog(*dialog, preselected);
    } else {
        unowned = MakePictureFileDialog(parent, preselected);
        dialog = parent ? unowned.release() : unowned.get(); // the window deletes its own
    }
    const int result = dialog->exec();
    // The name field's completion list is a window of its own, with no
    // parent, that stays open and holds the mouse while the dialog is kept.
    for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
        if (completer->popup()->isVisible())
            completer->popup()->hide();
    }
    if (result != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.front();
}

} // namespace morvane
