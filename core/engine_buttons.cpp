/*
 * Finds a button's table row by exact name and turns a press into engine calls.
 */
#include "core/engine_buttons.h"

namespace morvane {

const EngineButton *FindEngineButton(std::string_view name)
{
    for (const EngineButton &button : kEngineButtons) {
        if (name == button.name)
            return &button;
    }
    return nullptr;
}

void PressEngineButton(CalculatorEngine &engine, const EngineButton &button)
{
    // Keypad rows have a null handler, which must not be called.
    if (button.IsKeypadKey())
        engine.FormKeyPress(char32_t{button.key});
    else
        (engine.*button.handler)();
}

} // namespace morvane
