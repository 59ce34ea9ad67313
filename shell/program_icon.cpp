#include "shell/program_icon.h"

#include "controls/compiled_pixels.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace morvane {

namespace {

#include "resources/icons/morvane_icon_pixels.inc"

struct IconPicture {
    int side;
    const std::uint32_t *pixels; // compiled in; null: decoded from the PNG set
};

// Up to the largest a panel asks for; larger is scaled. The sizes a window's
// icon offers are compiled in (decoding their PNGs took over a million
// instructions at each start); the large ones, which only the tray icon offers
// (a StatusNotifier host asks for them), are decoded when asked for.
constexpr std::array<IconPicture, 7> kSizes{{
    {16, kIconPixels16},
    {22, kIconPixels22},
    {24, kIconPixels24},
    {32, kIconPixels32},
    {48, kIconPixels48},
    {64, nullptr},
    {128, nullptr},
}};
constexpr std::size_t kCompiledSizes = 5;

QImage Decode(const IconPicture &source)
{
    if (source.pixels)
        return CompiledPixelsImage(source.pixels, QSize(source.side, source.side));
    // PNG only: a reader free to guess the format loads every image plugin first.
    QImageReader reader(QStringLiteral(":/icons/hicolor/%1x%1/apps/morvane.png").arg(source.side), "PNG");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

class ProgramIconEngine : public QIconEngine {
public:
    // Offers the first sizeCount pictures of kSizes.
    ProgramIconEngine(std::size_t sizeCount, QString name = {}) : sizeCount_(sizeCount), name_(std::move(name)) {}

    // A StatusNotifier host looks the name up in the desktop's icon theme.
    QString iconName() override { return name_; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const IconPicture &source = PictureFor(size);
        QPixmap &picture = decoded_[source.side];
        if (picture.isNull())
            picture = QPixmap::fromImage(Decode(source));
        if (picture.width() == size.width() && picture.height() == size.height())
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({PictureFor(size).side, size.width(), size.height()});
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (std::size_t i = 0; i < sizeCount_; ++i)
            sizes.append(QSize(kSizes[i].side, kSizes[i].side));
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("morvane-program-icon"); }

private:
    // The smallest picture offered at least as large as asked, else the largest.
    const IconPicture &PictureFor(const QSize &size) const
    {
        const int wanted = std::max(size.width(), size.height());
        for (std::size_t i = 0; i < sizeCount_; ++i)
            if (kSizes[i].side >= wanted)
                return kSizes[i];
        return kSizes[sizeCount_ - 1];
    }

    std::size_t sizeCount_;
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
    return QIcon(new ProgramIconEngine(kCompiledSizes));
}

QIcon TrayIcon()
{
    return QIcon(new ProgramIconEngine(kSizes.size(),
                                       InstalledInIconTheme() ? QString::fromLatin1(kProgramIconName) : QString()));
}

} // namespace morvane
