#include "controls/face_caption_button.h"

#include <QEvent>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace morvane {

namespace {

bool IsFusion(const QStyle *style)
{
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

} // namespace

void FaceCaptionButton::setFontThroughFaceOf(const QFont &font, const QFont &drawn)
{
    faceText_.setDrawnFont(drawn);
    faceText_.setFont(font);
    setFont(font);
}

void FaceCaptionButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        faceText_.setFont(font());
    QPushButton::changeEvent(event);
}

bool FaceCaptionButton::drawsCaptionItself() const
{
    return faceText_.on() && icon().isNull() && !menu() && !text().contains(QLatin1Char('&'))
           && IsFusion(style());
}

void FaceCaptionButton::paintEvent(QPaintEvent *event)
{
    if (!drawsCaptionItself()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    // What the style draws for a push button, in its order: the panel, the
    // caption over it, the focus frame over both. Fusion keeps a pressed
    // caption in place and draws it in the button-text colour.
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    faceText_.setText(option.text);
    const QRect captionRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QPen pen = painter.pen();
    painter.setPen(QPen(option.palette.brush(QPalette::ButtonText), pen.widthF()));
    faceText_.line().draw(painter, captionRect, Qt::AlignCenter);
    painter.setPen(pen);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace morvane
