// A filled panel framed by an outer and an inner bevel, raised, lowered or
// none, each bevelWidth pixels wide. Two pixels high with one lowered bevel
// it is a sunken line; it also reports clicks on itself.
#pragma once

#include "look/bevel.h"

#include <QWidget>

namespace morvane {

class BevelPanel : public QWidget {
    Q_OBJECT

public:
    using Bevel = morvane::Bevel;

    BevelPanel(Bevel outer, Bevel inner, QWidget *parent = nullptr, int bevelWidth = 1);

    // The area inside both bevels.
    QRect innerRect() const;

signals:
    // A left-button press and release on the panel itself, not on a child.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Bevel outer_;
    Bevel inner_;
    int bevelWidth_;
    bool pressed_ = false;
};

} // namespace morvane
