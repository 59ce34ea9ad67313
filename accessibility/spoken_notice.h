// A notice a screen reader speaks wherever the keyboard is: an empty pixel
// of its window that the accessibility factory presents as a notification,
// named by the text to speak and shown anew for each one. A reader speaks a
// renamed label or a changed description only while it holds the focus, so
// a result on the display, a month turned in a calendar's grid or a year
// turned in a window without a focused control would go unheard otherwise.
#pragma once

#include <QWidget>

namespace morvane {

class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget *window);

    // The notice of window, made on first use.
    static SpokenNotice *Of(QWidget *window);
};

} // namespace morvane
