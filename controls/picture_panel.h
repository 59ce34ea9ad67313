// Shows a picture centred and unscaled, cut at the edges when it is larger;
// starts with the program's built-in picture.
#pragma once

#include <QImage>
#include <QWidget>

namespace morvane {

class PicturePanel : public QWidget {
    Q_OBJECT

public:
    explicit PicturePanel(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }

    QSize sizeHint() const override { return {170, 160}; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage picture_;
};

} // namespace morvane
