#include "controls/link_label.h"

#include "accessibility/announce.h"
#include "look/fixed_colours.h"
#include "controls/error_box.h"
#include "look/focus_frame.h"
#include "look/readable_colour.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace morvane {

namespace {
constexpr int kShadowOffset = 1;

UrlOpener &urlOpener()
{
    static UrlOpener opener;
    return opener;
}
} // namespace

LinkLabel::LinkLabel(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Tab reaches it; a click opens it without taking the focus from a field.
    setFocusPolicy(Qt::TabFocus);
    // Fitted once it has its font (or at the latest when first shown):
    // measured now, the caption would load a font it is never drawn in.
    faceText_.setText(caption);
}

bool LinkLabel::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        fitToCaption();
    return QWidget::event(event);
}

void SetUrlOpenerForTests(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

void LinkLabel::setCaption(const QString &caption)
{
    faceText_.setText(caption);
    fitToCaption();
    update();
}

QColor LinkLabel::textColor() const
{
    return ReadableOn(hovered_ ? colours::kBlue : colours::kNavy, palette().color(QPalette::Window));
}

void LinkLabel::setFontThroughFaceOf(const QFont &font, const QFont &drawn)
{
    faceText_.setFontThroughFaceOf(font, drawn);
    fitToCaption();
    update();
}

QSize LinkLabel::sizeHint() const
{
    return faceText_.size() + QSize(kShadowOffset, kShadowOffset);
}

void LinkLabel::fitToCaption()
{
    resize(sizeHint());
}

void LinkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The shadow sits up and to the left, so the text itself starts one pixel in.
    const QRect textRect = rect().adjusted(kShadowOffset, kShadowOffset, 0, 0);
    const auto drawIn = [&](const QRect &area, const QColor &color) {
        painter.setPen(color);
        faceText_.draw(painter, area, Qt::AlignLeft | Qt::AlignTop);
    };
    // The shadow is a shade behind the text, left as it is on any theme.
    drawIn(textRect.translated(-kShadowOffset, -kShadowOffset), colours::kRed);
    drawIn(textRect, textColor());
    if (hasFocus())
        DrawFocusFrame(painter, *this);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    Guarded(this, [&] {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            open();
    });
    QWidget::mouseReleaseEvent(event);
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
    QWidget::keyPressEvent(event);
}

void LinkLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (faceText_.followFont(*event))
        fitToCaption();
}

} // namespace morvane
