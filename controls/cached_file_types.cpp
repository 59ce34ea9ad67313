/*
 * Remembers file types by absolute path and reuses one only while size, modification time and
 * metadata time all match. Anything that isn't a file goes straight to Qt.
 */
#include "controls/cached_file_types.h"

#include <QFileInfo>
#include <QMutexLocker>

namespace morvane {

namespace {

// Folders browsed over a long session stay within this many files.
constexpr qsizetype kMostKnown = 20000;

} // namespace

QString CachedFileTypes::type(const QFileInfo &info) const
{
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QString path = info.absoluteFilePath();
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified(), changed = info.metadataChangeTime();
    {
        const QMutexLocker lock(&mutex_);
        const auto found = known_.constFind(path);
        if (found != known_.cend() && found->size == size && found->modified == modified && found->changed == changed)
            return found->type;
    }
    // Worked out with the mutex released, so a slow read doesn't hold up other threads; two may do
    // the same work, and the later insert stays.
    const QString type = QFileIconProvider::type(info);
    const QMutexLocker lock(&mutex_);
    if (known_.size() >= kMostKnown)
        known_.clear();
    known_.insert(path, Known{size, modified, changed, type});
    return type;
}

} // namespace morvane
