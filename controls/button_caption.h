// The caption of a push button that has no text of its own, drawn through the
// face of a font already in use (see FaceDrawnText). A plain widget over the
// whole button that lets the mouse through: the button itself is drawn,
// pressed, focused and clicked as any other, and the caption names it for
// screen readers.
#pragma once

#include "look/face_drawn_text.h"

#include <QString>
#include <QWidget>

class QPushButton;

namespace morvane {

class ButtonCaption : public QWidget {
    Q_OBJECT
public:
    explicit ButtonCaption(QPushButton *button);

    QString text() const { return faceText_.text(); }
    // Also the button's accessible name.
    void setText(const QString &text);

    // Sets the caption's font, drawn through the face of `drawn`.
    void setFontThroughFaceOf(const QFont &font, const QFont &drawn);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *button_;
    FaceDrawnText faceText_{this};
};

} // namespace morvane
