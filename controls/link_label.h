// A label that opens a fixed web address of the program when clicked, or
// with Enter or Space when Tab has brought the focus to it: navy text with a
// one-pixel red shadow to the upper left, blue while hovered, a focus frame
// while focused.
#pragma once

#include "look/face_drawn_text.h"

#include <QUrl>
#include <QWidget>

#include <functional>

namespace morvane {

class LinkLabel : public QWidget {
    Q_OBJECT

public:
    explicit LinkLabel(const QString &caption, QWidget *parent = nullptr);

    QString text() const { return faceText_.text(); }
    // Sets the caption and fits the label to it.
    void setCaption(const QString &caption);

    // Always one of the program's own addresses, never outside input.
    void setUrl(const QUrl &url) { url_ = url; }
    QUrl url() const { return url_; }

    bool hovered() const { return hovered_; }
    // Opens the address, as a click does.
    void open();
    // Navy, or blue while hovered; made readable on the window colour.
    QColor textColor() const;

    // Sets the font, drawn through the face of `drawn`: a font already in use
    // at another size. For texts the face sets glyph by glyph (see FaceDrawnText).
    void setFontThroughFaceOf(const QFont &font, const QFont &drawn);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToCaption();

    QUrl url_;
    bool hovered_ = false;
    FaceDrawnText faceText_{this};
};

// Tests capture the addresses links open here instead of starting a
// browser; pass {} to restore.
using UrlOpener = std::function<void(const QUrl &)>;
void SetUrlOpenerForTests(UrlOpener opener);

} // namespace morvane
