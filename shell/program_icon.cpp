#include "shell/program_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace morvane {

namespace {

// Up to the largest a panel or a window switcher asks for; larger is scaled.
constexpr std::array<int, 7> kSizes{16, 22, 24, 32, 48, 64, 128};

class LazyPngIconEngine : public QIconEngine {
public:
    explicit LazyPngIconEngine(QString name = {}) : name_(std::move(name)) {}

    // A StatusNotifier host looks the name up in the desktop's icon theme.
    QString iconName() override { return name_; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = SizeFor(size);
        QPixmap &picture = decoded_[side];
        if (picture.isNull()) {
            // PNG only: a reader free to guess the format loads every image plugin first.
            QImageReader reader(QStringLiteral(":/icons/hicolor/%1x%1/apps/morvane.png").arg(side), "PNG");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
        }
        if (picture.width() == size.width() && picture.height() == size.height())
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({SizeFor(size), size.width(), size.height()});
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : kSizes)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine *clone() const override { return new LazyPngIconEngine(*this); }
    QString key() const override { return QStringLiteral("morvane-lazy-png"); }

private:
    // The smallest picture at least as large as asked, else the largest.
    static int SizeFor(const QSize &size)
    {
        const int wanted = std::max(size.width(), size.height());
        for (int side : kSizes)
            if (side >= wanted)
                return side;
        return kSizes.back();
    }

    QString name_;
    std::map<int, QPixmap> decoded_;
};

// Whether the package's icon is in the desktop's hicolor theme, asked of the
// files alone: loading Qt's icon theme to find out costs some 800 kB.
bool InstalledInIconTheme()
{
    const QString name = QString::fromLatin1(kProgramIconName);
    for (const QString &file : {QStringLiteral("icons/hicolor/scalable/apps/%1.svg"),
                                QStringLiteral("icons/hicolor/48x48/apps/%1.png")})
        if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, file.arg(name)).isEmpty())
            return true;
    return false;
}

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new LazyPngIconEngine);
}

QIcon TrayIcon()
{
    return QIcon(new LazyPngIconEngine(InstalledInIconTheme() ? QString::fromLatin1(kProgramIconName) : QString()));
}

} // namespace morvane
