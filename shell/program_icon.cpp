#include "shell/program_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include <algorithm>
#include <array>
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

// Up to the largest a panel or a window switcher asks for; larger is scaled.
// The sizes every window's icon asks for at start are compiled in (decoding
// their PNGs took over a million instructions at each start); the large ones
// only a StatusNotifier host asks for are decoded when it does.
constexpr std::array<IconPicture, 7> kSizes{{
    {16, kIconPixels16},
    {22, kIconPixels22},
    {24, kIconPixels24},
    {32, kIconPixels32},
    {48, kIconPixels48},
    {64, nullptr},
    {128, nullptr},
}};

QImage Decode(const IconPicture &source)
{
    if (source.pixels)
        return QImage(reinterpret_cast<const uchar *>(source.pixels), source.side, source.side,
                      QImage::Format_ARGB32_Premultiplied);
    // PNG only: a reader free to guess the format loads every image plugin first.
    QImageReader reader(QStringLiteral(":/icons/hicolor/%1x%1/apps/morvane.png").arg(source.side), "PNG");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

class ProgramIconEngine : public QIconEngine {
public:
    explicit ProgramIconEngine(QString name = {}) : name_(std::move(name)) {}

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
        for (const IconPicture &picture : kSizes)
            sizes.append(QSize(picture.side, picture.side));
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("morvane-program-icon"); }

private:
    // The smallest picture at least as large as asked, else the largest.
    static const IconPicture &PictureFor(const QSize &size)
    {
        const int wanted = std::max(size.width(), size.height());
        for (const IconPicture &picture : kSizes)
            if (picture.side >= wanted)
                return picture;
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
    return QIcon(new ProgramIconEngine);
}

QIcon TrayIcon()
{
    return QIcon(new ProgramIconEngine(InstalledInIconTheme() ? QString::fromLatin1(kProgramIconName) : QString()));
}

} // namespace morvane
