#include "shell/program_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace morvane {

namespace {

#include "resources/icons/morvane_icon_pixels.inc"

struct IconPicture {
    int side;
    const std::uint32_t *pixels;
};

// The PNG set's pixels, compiled in: a window's icon asks for every size, and
// decoding the five PNGs took over a million instructions at each start.
constexpr std::array<IconPicture, 5> kSizes{{
    {16, kIconPixels16},
    {22, kIconPixels22},
    {24, kIconPixels24},
    {32, kIconPixels32},
    {48, kIconPixels48},
}};

class CompiledIconEngine : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const IconPicture &source = PictureFor(size);
        QPixmap &picture = decoded_[source.side];
        if (picture.isNull()) {
            const QImage image(reinterpret_cast<const uchar *>(source.pixels), source.side, source.side,
                               QImage::Format_ARGB32_Premultiplied);
            picture = QPixmap::fromImage(image);
        }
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

    QIconEngine *clone() const override { return new CompiledIconEngine(*this); }
    QString key() const override { return QStringLiteral("morvane-compiled-in"); }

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

    std::map<int, QPixmap> decoded_;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new CompiledIconEngine);
}

} // namespace morvane
