// An etched decoration: a box or a line drawn twice, one pixel apart, in the
// palette's light and dark shades. It takes no input.
#pragma once

#include "look/bevel.h"

#include <QWidget>

namespace morvane {

enum class EtchShape { Box, LeftLine, TopLine };

class EtchedBevel : public QWidget {
public:
    // Raised: light first, dark one pixel further in; otherwise the reverse.
    EtchedBevel(EtchShape shape, Bevel cut, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EtchShape shape_;
    Bevel cut_;
};

} // namespace morvane
