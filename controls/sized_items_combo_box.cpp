#include "controls/sized_items_combo_box.h"

#include <QEvent>
#include <QStyledItemDelegate>

namespace morvane {

void SizedItemsComboBox::showPopup()
{
    if (!delegateSet_) {
        setItemDelegate(new QStyledItemDelegate(this));
        delegateSet_ = true;
    }
    QComboBox::showPopup();
}

void SizedItemsComboBox::changeEvent(QEvent *event)
{
    // QComboBox builds its list to hand each new font on to it. A font given
    // while the box is still being put together (before its first polish,
    // so before anything has asked for its size) needs no handing on: the
    // list takes the box's font when it is built.
    if (event->type() == QEvent::FontChange && !testAttribute(Qt::WA_WState_Polished)) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

} // namespace morvane
