// A push button whose caption can be drawn through the face of a font already
// in use at another size (see RawTextLine), where the style is Fusion: it
// draws the caption as Fusion draws one. Under any other style, or for a
// caption with an icon, a menu or a mnemonic, the style draws it.
#pragma once

#include "look/raw_text_line.h"

#include <QPushButton>

namespace morvane {

class FaceCaptionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // Sets the font, its captions drawn through the face of `drawn`.
    void setFontThroughFaceOf(const QFont &font, const QFont &drawn);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool drawsCaptionItself() const;

    FaceDrawnText faceText_;
};

} // namespace morvane
