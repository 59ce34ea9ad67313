#include "calculator/key_characters.h"

#include <QKeyEvent>

namespace morvane {

std::u32string KeyCharacters(const QKeyEvent &event)
{
    std::u32string characters;
    // Alt and Meta combinations are the desktop's shortcuts, not typing.
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return characters;
    for (const char32_t c : event.text().toUcs4())
        characters.push_back(c);
    if (characters.empty() && event.key() == Qt::Key_Backspace)
        characters.push_back(U'\b');
    return characters;
}

} // namespace morvane
