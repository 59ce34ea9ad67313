// The activation token a later start's launcher gave it, for the window this
// copy brings forward. On Wayland the compositor lets a window take the
// focus only with such a token (xdg-activation); Qt's Wayland plugin takes it
// from XDG_ACTIVATION_TOKEN when a window asks to be activated, and then
// clears it. Elsewhere this does nothing.
#pragma once

#include <QByteArray>

namespace morvane {

// Offers the token for the activations made while it lives.
class LauncherActivation {
public:
    explicit LauncherActivation(const QByteArray &token);
    ~LauncherActivation();
    LauncherActivation(const LauncherActivation &) = delete;
    LauncherActivation &operator=(const LauncherActivation &) = delete;

private:
    bool offered_ = false;
};

} // namespace morvane
