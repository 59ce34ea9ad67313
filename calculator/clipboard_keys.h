// The keyboard's clipboard shortcuts, which the calculator takes as clicks of
// "Copiar" and "Pegar".
#pragma once

class QKeyEvent;

namespace morvane {

enum class ClipboardKey { None, Copy, Paste };

// Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste (the keypad's
// Insert too); any other press, or one with further modifiers, is none.
ClipboardKey ClipboardKeyOf(const QKeyEvent &event);

} // namespace morvane
