// A text label with a drop shadow and an optional one-pixel outline, drawn on
// a transparent background.
#pragma once

#include "look/fixed_colours.h"
#include "look/face_drawn_text.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace morvane {

class DecorativeLabel : public QWidget {
    Q_OBJECT
public:
    explicit DecorativeLabel(QWidget *parent = nullptr);

    QString text() const { return faceText_.text(); }
    void setText(const QString &text);

    // The colour of the text itself (the font colour).
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &color);
    // The colours drawn: text and outline made readable on the window colour
    // (a dark theme lightens them). The shadow is a shade and stays as set.
    QColor shownTextColor() const;
    QColor shownOutlineColor() const;

    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor &color);

    // How far right and down the shadow lies; 0 draws none.
    int shadowLength() const { return shadowLength_; }
    void setShadowLength(int pixels);

    // An invalid colour draws no outline.
    QColor outlineColor() const { return outlineColor_; }
    void setOutlineColor(const QColor &color);

    // Where the text lies in the room the shadow leaves (centred at first).
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // On: the label takes the width of its text and the height of "Wg", each
    // plus the shadow length; its left edge stays where it is.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // Sets the font, drawn through the face of `drawn`: a font already in use
    // at another size. For texts the face sets glyph by glyph (see FaceDrawnText).
    void setFontThroughFaceOf(const QFont &font, const QFont &drawn);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();

    QColor textColor_{Qt::black};
    QColor shadowColor_{colours::kShadowGrey};
    int shadowLength_ = 4;
    QColor outlineColor_;
    bool autoSize_ = false;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    FaceDrawnText faceText_{this};
};

} // namespace morvane
