/*
 * Lays a child widget over a push button and paints the caption there with the button's text
 * colour. An event filter on the button keeps the overlay the same size, and the text is also
 * handed to the button as its accessible name.
 */
#include "controls/button_caption.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace morvane {

ButtonCaption::ButtonCaption(QPushButton *button) : QWidget(button), button_(button)
{
    // Without this the overlay would take the clicks meant for the button beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(button->rect());
    button->installEventFilter(this);
}

void ButtonCaption::setText(const QString &text)
{
    if (text == faceText_.text())
        return;
    faceText_.setText(text);
    button_->setAccessibleName(text);
    update();
}

void ButtonCaption::setFontThroughFaceOf(const QFont &font, const QFont &drawn)
{
    faceText_.setFontThroughFaceOf(font, drawn);
    update();
}

bool ButtonCaption::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has already stored the new size when it sends Resize, so rect() is current. The event is
    // passed on, and the button still handles it.
    if (watched == button_ && event->type() == QEvent::Resize)
        setGeometry(button_->rect());
    return QWidget::eventFilter(watched, event);
}

void ButtonCaption::changeEvent(QEvent *event)
{
    if (faceText_.followFont(*event))
        update();
    QWidget::changeEvent(event);
}

void ButtonCaption::paintEvent(QPaintEvent *)
{
    const QStyle *style = button_->style();
    QPainter painter(this);
    QRect area = rect();
    // A style that moves a pressed button's caption says by how much.
    if (button_->isDown() || button_->isChecked())
        area.translate(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, button_),
                       style->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, button_));
    painter.setPen(palette().color(QPalette::ButtonText));
    faceText_.draw(painter, area, Qt::AlignCenter);
}

} // namespace morvane
