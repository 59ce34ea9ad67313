// Shows a picture centred and unscaled, cut at the edges when it is larger;
// starts with the program's built-in picture. A double click, or Enter or
// Space once Tab has brought the focus to it, asks for another picture.
#pragma once

#include <QImage>
#include <QWidget>

namespace morvane {

class PicturePanel : public QWidget {
    Q_OBJECT

public:
    explicit PicturePanel(QWidget *parent = nullptr);

    // name: what the picture is called (its file name); empty for the built-in one.
    void setPicture(const QImage &picture, const QString &name = QString());
    const QImage &picture() const { return picture_; }
    // Its file name, "Imagen" for the built-in picture.
    QString pictureName() const;

    // The panel's size in the calculator; pictures are decoded for it.
    static constexpr QSize kSize{170, 160};
    QSize sizeHint() const override { return kSize; }

signals:
    void doubleClicked();
    // Enter or Space on the focused panel, or a screen reader's press.
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QImage picture_;
    QString name_;
};

} // namespace morvane
