// Telling a screen reader what changed in a control we paint ourselves: the
// controls call it, the interfaces in this folder answer.
#pragma once

#include <QAccessible>

#include <functional>

class QWidget;

namespace morvane {

// True while an assistive technology listens (or a test's sink does): only
// then is a change worth the work of telling.
bool ScreenReaderListens();

// Sends event for widget, only while an assistive technology listens.
void Announce(QWidget *widget, QAccessible::Event event);
// A changed name: NameChanged, and the new text as the value.
void AnnounceNameAndValue(QWidget *widget, const QString &text);
// Sends event, made by the caller, the same way.
void Announce(QAccessibleEvent &event);
// Speaks text wherever the keyboard is in window (a top-level widget): shows
// the window's notice (spoken_notice.h) named text.
void AnnounceNotice(QWidget *window, const QString &text);

// Tests receive the announcements here, as if a screen reader listened
// (offscreen, Qt has none); pass {} to restore.
using AnnouncementSink = std::function<void(QAccessibleEvent *event)>;
void SetAnnouncementSinkForTests(AnnouncementSink sink);

} // namespace morvane
