// Panels with raised or lowered edges and the decorative bevel lines of the
// calculator window, drawn with the palette's light and dark shades.
#pragma once

#include <QWidget>

namespace morvane {

enum class EdgeCut { None, Raised, Lowered };

// A filled panel with an outer and an inner bevel, each bevelWidth wide.
class EdgedPanel : public QWidget {
public:
    EdgedPanel(EdgeCut outer, EdgeCut inner, int bevelWidth, QWidget *parent);

    // The area inside both bevels.
    QRect innerRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EdgeCut outer_;
    EdgeCut inner_;
    int width_;
};

enum class EtchShape { Box, LeftLine, TopLine };

// A decoration only: a box or a line with an etched edge; it takes no input.
class EtchedBevel : public QWidget {
public:
    EtchedBevel(EtchShape shape, EdgeCut cut, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EtchShape shape_;
    EdgeCut cut_;
};

} // namespace morvane
