/*
 * Sorts a key press into copy, paste or neither, keeping no state.
 */
#include "calculator/clipboard_keys.h"

#include <QKeyEvent>

namespace morvane {

ClipboardKey ClipboardKeyOf(const QKeyEvent &event)
{
    // The keypad bit goes first because the tests below compare the whole modifier set:
    // Ctrl+Shift+C equals neither value and gives None.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_C: return ctrl ? ClipboardKey::Copy : ClipboardKey::None;
    case Qt::Key_V: return ctrl ? ClipboardKey::Paste : ClipboardKey::None;
    case Qt::Key_Insert:
        return ctrl ? ClipboardKey::Copy : shift ? ClipboardKey::Paste : ClipboardKey::None;
    default: return ClipboardKey::None;
    }
}

} // namespace morvane
