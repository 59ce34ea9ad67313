// One line of plain text that Tab can reach, for a screen reader to read it
// where the focus is: drawn as a plain-text label draws it, with the style's
// focus frame while it has the focus. A QLabel that takes the focus prepares
// text selection and its document as well, which a read-only display never
// uses.
#pragma once

#include <QString>
#include <QWidget>

namespace morvane {

class FocusableLabel : public QWidget {
    Q_OBJECT
public:
    explicit FocusableLabel(const QString &text, QWidget *parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString &text);

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace morvane
