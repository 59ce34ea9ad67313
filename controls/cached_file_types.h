// The file dialog's icon provider with each file's type kept: the icons are
// Qt's, and a file's type (which may mean reading the file) is worked out
// again only once the file has changed.
#pragma once

#include <QDateTime>
#include <QFileIconProvider>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

namespace morvane {

// A QObject so that the dialog it serves keeps it (a dialog does not own its
// icon provider).
class CachedFileTypes : public QObject, public QFileIconProvider {
public:
    explicit CachedFileTypes(QObject *parent) : QObject(parent) {}

    QString type(const QFileInfo &info) const override;

private:
    struct Known {
        qint64 size;
        QDateTime modified;
        QDateTime changed; // the metadata's: a file renamed into place
        QString type;
    };
    // The model asks again for every file of a watched folder at each change
    // in it, and tells the type by the file's contents where its name does not.
    mutable QMutex mutex_;
    mutable QHash<QString, Known> known_;
};

} // namespace morvane
