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

    static QImage BuiltinPicture(); // 170 x 160, 256 colours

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
