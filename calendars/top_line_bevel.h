#pragma once

#include <QWidget>

namespace morvane {

// A lowered line along the top edge of its area (shadow over highlight).
class TopLineBevel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace morvane
