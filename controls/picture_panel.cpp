#include "controls/picture_panel.h"

#include "pictures/builtin_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvane {

PicturePanel::PicturePanel(QWidget *parent) : QWidget(parent), picture_(BuiltinPicture())
{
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
