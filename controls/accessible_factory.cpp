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
    static QHash<QString, AccessibleCreator> table{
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
    if (const AccessibleCreator creator = creators().value(className))
        return creator(widget);
    if (IsOurPlainWindow(className, widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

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
    InstallAccessibleFactory();
    creators().insert(QString::fromLatin1(className), creator);
}

void Announce(QWidget *widget, QAccessible::Event event)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent change(widget, event);
    QAccessible::updateAccessibility(&change);
}

void AnnounceNameAndValue(QWidget *widget, const QString &text)
{
    if (!QAccessible::isActive())
        return;
    Announce(widget, QAccessible::NameChanged);
    QAccessibleValueChangeEvent value(widget, text);
    QAccessible::updateAccessibility(&value);
}

} // namespace morvane
