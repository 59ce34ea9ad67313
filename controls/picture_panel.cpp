#include "controls/picture_panel.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace morvane {

PicturePanel::PicturePanel(QWidget *parent) : QWidget(parent), picture_(BuiltinPicture())
{
}

QImage PicturePanel::BuiltinPicture()
{
    // Read as BMP and nothing else: a reader free to guess the format loads
    // every image plugin (GIF, ICO, JPEG...) before it settles on BMP.
    static const QImage picture = [] {
        QImageReader reader(QStringLiteral(":/morvane/controls/builtin_picture.bmp"), "BMP");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }();
    return picture;
}

void PicturePanel::setPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

void PicturePanel::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Centred and unscaled: a larger picture shows its middle part.
    const QPoint topLeft((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
    painter.drawImage(topLeft, picture_);
}

void PicturePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace morvane
