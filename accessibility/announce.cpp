/*
 * Routes accessibility events to a test sink if one is set, otherwise to Qt while a reader is
 * active. Callers check for a listener first, so that no event is built for nobody.
 */
#include "accessibility/announce.h"

#include "accessibility/spoken_notice.h"

#include <QWidget>

namespace morvane {

namespace {
AnnouncementSink &announcementSink()
{
    // An empty function means that no sink is set.
    static AnnouncementSink sink;
    return sink;
}
} // namespace

bool ScreenReaderListens()
{
    return announcementSink() || QAccessible::isActive();
}

void SetAnnouncementSinkForTests(AnnouncementSink sink)
{
    announcementSink() = std::move(sink);
}

void Announce(QAccessibleEvent &event)
{
    if (announcementSink())
        announcementSink()(&event);
    else if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

void Announce(QWidget *widget, QAccessible::Event event)
{
    if (!ScreenReaderListens())
        return;
    // Lives on the stack, so a sink must not keep the pointer.
    QAccessibleEvent change(widget, event);
    Announce(change);
}

void AnnounceNameAndValue(QWidget *widget, const QString &text)
{
    if (!ScreenReaderListens())
        return;
    Announce(widget, QAccessible::NameChanged);
    QAccessibleValueChangeEvent value(widget, text);
    Announce(value);
}

void AnnounceNotice(QWidget *window, const QString &text)
{
    if (!window || !window->isVisible() || text.isEmpty() || !ScreenReaderListens())
        return;
    SpokenNotice *notice = SpokenNotice::Of(window);
    // Named before it appears, since the reader speaks the name on showing.
    notice->setAccessibleName(text);
    if (announcementSink()) {
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        announcementSink()(&shown);
        return;
    }
    // Qt tells the reader the notice is showing; a reader speaks a
    // notification as it appears.
    notice->hide();
    // Without the hide before it, show would do nothing on a notice still visible from the last
    // text.
    notice->show();
}

} // namespace morvane
