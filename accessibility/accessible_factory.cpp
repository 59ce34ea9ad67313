/*
 * Chooses the accessible interface for a widget from its class name. Qt calls the installed
 * function with a name and an object; a table match wins, then the check for plain windows, and a
 * null answer leaves the choice to Qt.
 */
#include "accessibility/accessible_factory.h"

#include "accessibility/accessible_controls.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QHash>
#include <QWidget>

namespace morvane {

namespace {

using AccessibleCreator = QAccessibleInterface *(*)(QWidget *widget);

const QHash<QString, AccessibleCreator> &creators()
{
    // Built on the first query. Keys must equal the meta-object's class name, namespace included,
    // or the entry is never found.
    static const QHash<QString, AccessibleCreator> table{
        {QStringLiteral("morvane::ButtonCaption"), &CreateButtonCaptionAccessible},
        {QStringLiteral("morvane::DigitalClock"), &CreateClockAccessible},
        {QStringLiteral("morvane::DecorativeLabel"), &CreateDecorativeLabelAccessible},
        {QStringLiteral("morvane::FocusableLabel"), &CreateFocusableLabelAccessible},
        {QStringLiteral("morvane::LinkLabel"), &CreateLinkAccessible},
        {QStringLiteral("morvane::MonthGrid"), &CreateMonthGridAccessible},
        {QStringLiteral("morvane::PicturePanel"), &CreatePictureAccessible},
        {QStringLiteral("morvane::SpokenNotice"), &CreateNoticeAccessible},
        {QStringLiteral("morvane::TDRYearCal"), &CreateYearViewAccessible},
    };
    return table;
}

// Our top-level windows are plain widgets, which Qt would show as a nameless
// client area: a screen reader is told they are windows (frames).
bool IsOurPlainWindow(const QString &className, QWidget *widget)
{
    // Dialogs are left out because Qt already gives them a role of their own.
    return widget->isWindow() && className.startsWith(QLatin1String("morvane::"))
        && !qobject_cast<QDialog *>(widget);
}

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // This test is what makes the static_cast below valid.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (const AccessibleCreator creator = creators().value(className))
        return creator(widget);
    if (IsOurPlainWindow(className, widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // Qt then tries the name of the superclass, so a subclass of a listed control still finds its
    // entry.
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    // The static's initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

} // namespace morvane
