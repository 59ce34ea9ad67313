#include "shell/program_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <map>

namespace morvane {

namespace {

// Up to the largest a panel or a window switcher asks for; larger is scaled.
constexpr std::array<int, 7> kSizes{16, 22, 24, 32, 48, 64, 128};

class LazyPngIconEngine : public QIconEngine {
public:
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

    std::map<int, QPixmap> decoded_;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new LazyPngIconEngine);
}

QIcon TrayIcon()
{
    return QIcon::fromTheme(QString::fromLatin1(kProgramIconName), ProgramIcon());
}

} // namespace morvane
