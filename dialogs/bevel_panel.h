// A flat panel framed by up to two one-pixel bevels, raised or lowered; it
// also serves as a sunken frame or, two pixels high, as a sunken line.
#pragma once

#include <QWidget>

namespace morvane {

class BevelPanel : public QWidget {
    Q_OBJECT

public:
    enum class Bevel { None, Raised, Lowered };

    BevelPanel(Bevel outer, Bevel inner, QWidget *parent = nullptr);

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
    bool pressed_ = false;
};

} // namespace morvane
