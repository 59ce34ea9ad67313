// A combo box whose open list sizes its items by their own size hints, and
// which does not build that list for a font or a delegate.
#pragma once

#include <QComboBox>

namespace morvane {

// Fusion and most styles draw a combo box's list with a menu delegate that
// sizes items to the menu's metrics; a plain item delegate honours each item's
// Qt::SizeHintRole instead. QComboBox builds its list (a list view with its
// scroll bars and frame) as soon as it is given a font or a delegate; here
// both wait for the list's first opening where Qt has not built it already
// (Qt 6.8 builds it with the first item), so a window that is built and shown
// need not pay for a list most runs never open.
class SizedItemsComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    bool delegateSet_ = false;
};

} // namespace morvane
