// What a screen reader gets from the controls we paint ourselves: one
// accessibility factory for the program, holding a table of class names and
// the interface each class speaks through. The controls in this folder are in
// the table from the start; the windows' own painted views add theirs.
#pragma once

#include <QAccessible>

class QWidget;

namespace morvane {

using AccessibleCreator = QAccessibleInterface *(*)(QWidget *widget);

// Installs the factory once; every control in the table calls it when built.
void InstallAccessibleFactory();

// Widgets whose class is exactly className speak through creator's interface.
void RegisterAccessible(const char *className, AccessibleCreator creator);

// True while an assistive technology listens (or a test's sink does): only
// then is a change worth the work of telling.
bool ScreenReaderListens();

// Sends event for widget, only while an assistive technology listens.
void Announce(QWidget *widget, QAccessible::Event event);
// A changed name: NameChanged, and the new text as the value.
void AnnounceNameAndValue(QWidget *widget, const QString &text);
// Sends event, made by the caller, the same way.
void Announce(QAccessibleEvent &event);

// Tests receive the announcements here, as if a screen reader listened
// (offscreen, Qt has none); pass {} to restore.
using AnnouncementSink = void (*)(QAccessibleEvent *event);
void SetAnnouncementSinkForTests(AnnouncementSink sink);

} // namespace morvane
