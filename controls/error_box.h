// The standard error box and the guard every event handler runs its body in:
// exceptions never unwind through Qt's frames.
#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace morvane {

inline constexpr const char *kApplicationTitle = "Vumo";

// Title "Vumo", an error icon, one OK button, the message with the full-stop rule.
void ShowErrorBox(QWidget *parent, const std::string &message);

// Tests route error boxes here instead of showing them; pass {} to restore.
using ErrorBoxSink = std::function<void(const QString &text)>;
void SetErrorBoxSink(ErrorBoxSink sink);

// Runs body; an exception it throws ends it there and is shown in the error box.
template<typename Body>
void Guarded(QWidget *parent, Body &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        ShowErrorBox(parent, error.what());
    }
}

} // namespace morvane
