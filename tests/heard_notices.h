// The notices a screen reader would hear (AnnounceNotice), in order, while
// this lives: the tests' sink stands for a listening reader.
#pragma once

#include "accessibility/announce.h"
#include "accessibility/spoken_notice.h"

#include <QAccessible>
#include <QStringList>

namespace morvane {

class HeardNotices {
public:
    HeardNotices()
    {
        SetAnnouncementSinkForTests([this](QAccessibleEvent *event) {
            if (event->type() != QAccessible::ObjectShow)
                return;
            if (auto *notice = qobject_cast<SpokenNotice *>(event->object()))
                texts << notice->accessibleName();
        });
    }
    ~HeardNotices() { SetAnnouncementSinkForTests({}); }
    HeardNotices(const HeardNotices &) = delete;
    HeardNotices &operator=(const HeardNotices &) = delete;

    QStringList texts;
};

} // namespace morvane
