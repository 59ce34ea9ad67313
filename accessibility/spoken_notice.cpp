#include "accessibility/spoken_notice.h"

namespace morvane {

SpokenNotice::SpokenNotice(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("SpokenNotice"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A pixel in the corner that paints nothing; hidden between notices.
    setGeometry(0, 0, 1, 1);
    hide();
}

SpokenNotice *SpokenNotice::Of(QWidget *window)
{
    if (auto *notice = window->findChild<SpokenNotice *>(QString(), Qt::FindDirectChildrenOnly))
        return notice;
    return new SpokenNotice(window);
}

} // namespace morvane
