/*
 * Answers Qt's request for an accessibility interface by looking up the object's class name in one
 * shared table, and sends change events out. Registering a class installs the factory first, then
 * adds the entry. Announcements reach the test sink if one is set, otherwise Qt, and only while an
 * assistive technology is active.
 */
#include "controls/accessible_factory.h"

#include "controls/accessible_controls.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QHash>
#include <QWidget>

namespace morvane {

namespace {

QHash<QString, AccessibleCreator> &creators()
{
    // Built on first use, so a registration finds the table filled however early it comes.
    static QHash<QString, AccessibleCreator> table{
        {QStringLiteral("morvane::ButtonCaption"), &CreateButtonCaptionAccessible},
        {QStringLiteral("morvane::DigitalClock"), &CreateClockAccessible},
        {QStringLiteral("morvane::DecorativeLabel"), &CreateDecorativeLabelAccessible},
        {QStringLiteral("morvane::LinkLabel"), &CreateLinkAccessible},
        {QStringLiteral("morvane::MonthGrid"), &CreateMonthGridAccessible},
        {QStringLiteral("morvane::PicturePanel"), &CreatePictureAccessible},
    };
    return table;
}

// Our top-level windows are plain widgets, which Qt would show as a nameless
// client area: a screen reader is told they are windows (frames).
bool IsOurPlainWindow(const QString &className, QWidget *widget)
{
    return widget->isWindow() && className.startsWith(QLatin1String("morvane::"))
        && !qobject_cast<QDialog *>(widget);
}

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // An unknown name yields a null creator. Qt asks again with the base class's name after a null
    // answer, so a subclass still ends up with its base's interface.
    if (const AccessibleCreator creator = creators().value(className))
        return creator(widget);
    if (IsOurPlainWindow(className, widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

AnnouncementSink announcementSink = nullptr;

} // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void RegisterAccessible(const char *className, AccessibleCreator creator)
{
    // Repeated calls install nothing more. A second registration of the same class name replaces
    // the first creator.
    InstallAccessibleFactory();
    creators().insert(QString::fromLatin1(className), creator);
}

bool ScreenReaderListens()
{
    return announcementSink || QAccessible::isActive();
}

void SetAnnouncementSinkForTests(AnnouncementSink sink)
{
    announcementSink = sink;
}

void Announce(QAccessibleEvent &event)
{
    // With a sink set the event goes there alone, even if Qt has a listener.
    if (announcementSink)
        announcementSink(&event);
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
    // A second event carries the text itself, since NameChanged only says that the name is
    // different.
    QAccessibleValueChangeEvent value(widget, text);
    Announce(value);
}

} // namespace morvane
