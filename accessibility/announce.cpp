#include "accessibility/announce.h"

#include <QWidget>

namespace morvane {

namespace {
AnnouncementSink &announcementSink()
{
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

} // namespace morvane
