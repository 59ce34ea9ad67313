/*
 * Draws one line of text through the style, and tells a screen reader of a new text as a change of
 * the widget's name.
 */
#include "controls/focusable_label.h"

#include "accessibility/announce.h"
#include "look/focus_frame.h"

#include <QPainter>
#include <QStyle>

namespace morvane {

FocusableLabel::FocusableLabel(const QString &text, QWidget *parent) : QWidget(parent), text_(text)
{
    // Tab only: a click does not take the focus from another field.
    setFocusPolicy(Qt::TabFocus);
}

void FocusableLabel::setText(const QString &text)
{
    // The same text again causes neither a repaint nor an announcement.
    if (text == text_)
        return;
    text_ = text;
    update();
    Announce(this, QAccessible::NameChanged);
}

void FocusableLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QSize FocusableLabel::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, text_);
}

void FocusableLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, rect(), int(QStyle::visualAlignment(layoutDirection(), alignment_)), palette(),
                          isEnabled(), text_, foregroundRole());
    if (hasFocus())
        DrawFocusFrame(painter, *this);
}

} // namespace morvane
