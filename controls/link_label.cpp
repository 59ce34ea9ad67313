#include "controls/link_label.h"

#include "controls/accessible_factory.h"
#include "controls/construction_font.h"
#include "controls/design_colours.h"
#include "controls/error_box.h"
#include "controls/focus_frame.h"
#include "controls/readable_colour.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace morvane {

namespace {
constexpr int kShadowOffset = 1;

LinkLabel::UrlOpener &urlOpener()
{
    static LinkLabel::UrlOpener opener;
    return opener;
}
} // namespace

LinkLabel::LinkLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    InstallAccessibleFactory();
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Tab reaches it; a click opens it without taking the focus from a field.
    setFocusPolicy(Qt::TabFocus);
    fitToCaption();
}

void LinkLabel::SetUrlOpenerForTests(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

void LinkLabel::setCaption(const QString &caption)
{
    setText(caption);
    fitToCaption();
}

QColor LinkLabel::textColor() const
{
    return ReadableOn(hovered_ ? design::kBlue : design::kNavy, palette().color(QPalette::Window));
}

QSize LinkLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(text()) + kShadowOffset, metrics.height() + kShadowOffset};
}

void LinkLabel::fitToCaption()
{
    resize(sizeHint());
}

void LinkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    // The shadow sits up and to the left, so the text itself starts one pixel in.
    const QRect textRect = rect().adjusted(kShadowOffset, kShadowOffset, 0, 0);
    // The shadow is a shade behind the text, left as it is on any theme.
    painter.setPen(design::kRed);
    painter.drawText(textRect.translated(-kShadowOffset, -kShadowOffset),
                     Qt::AlignLeft | Qt::AlignTop, text());
    painter.setPen(textColor());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text());
    if (hasFocus())
        DrawFocusFrame(painter, *this);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    Guarded(this, [&] {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            open();
    });
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::open()
{
    if (!url_.isValid())
        return;
    if (urlOpener())
        urlOpener()(url_);
    else
        QDesktopServices::openUrl(url_);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (IsActivationKey(*event)) {
        Guarded(this, [this] { open(); });
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

bool LinkLabel::event(QEvent *event)
{
    // A label that takes the focus builds a text document when it is
    // polished, laid out at first in the application font.
    if (event->type() != QEvent::Polish)
        return QLabel::event(event);
    const ConstructionFont building(font());
    return QLabel::event(event);
}

void LinkLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToCaption();
}

} // namespace morvane
