/*
 * Keeps one picture with its name, paints it in the middle of the panel, and turns a left double
 * click or an activation key into a signal, leaving the choice of another picture to whoever
 * receives it.
 */
#include "controls/picture_panel.h"

#include "accessibility/announce.h"
#include "look/focus_frame.h"
#include "pictures/builtin_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace morvane {

PicturePanel::PicturePanel(QWidget *parent) : QWidget(parent), picture_(BuiltinPicture())
{
    // Tab reaches it; a click does not take the focus from a field.
    setFocusPolicy(Qt::TabFocus);
}

void PicturePanel::setPicture(const QImage &picture, const QString &name)
{
    picture_ = picture;
    const bool renamed = name != name_;
    name_ = name;
    update();
    // Sent after name_ is stored, so a screen reader that asks at once gets the new name. Setting
    // the same name again repaints but announces nothing.
    if (renamed)
        Announce(this, QAccessible::NameChanged);
}

QString PicturePanel::pictureName() const
{
    return name_.isEmpty() ? QStringLiteral("Imagen") : name_;
}

void PicturePanel::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // Centred and unscaled: a larger picture shows its middle part.
    const QPoint topLeft((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
    // A picture 300 pixels wide in a panel of 170 starts at x = -65, which cuts 65 pixels off
    // either side.
    painter.drawImage(topLeft, picture_);
    if (hasFocus())
        DrawFocusFrame(painter, *this);
}

void PicturePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void PicturePanel::keyPressEvent(QKeyEvent *event)
{
    if (IsActivationKey(*event)) {
        emit activated();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace morvane
