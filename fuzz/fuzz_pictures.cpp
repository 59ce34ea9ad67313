// Feeds arbitrary bytes to every picture decoder: the BMP, ICO and GIF
// checks ahead of Qt's readers, and the EMF and WMF players.
#include "pictures/picture_loader.h"
#include "core/errors.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text records need fonts, which need a GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A copy of exactly size bytes, so that any read past the end is caught.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Whole, and as the panel shows it: a large bitmap is then read from
    // its rows alone.
    for (const morvane::PictureView &view : {morvane::PictureView{}, morvane::PictureView::CentredIn({170, 160})}) {
        for (const char *extension : {"bmp", "ico", "gif", "emf", "wmf"}) {
            try {
                const QImage image = morvane::DecodePicture(bytes, QString::fromLatin1(extension), view);
                if (image.isNull())
                    std::abort(); // a success always carries a picture
            } catch (const morvane::PictureError &) {
            }
        }
    }
    return 0;
}
