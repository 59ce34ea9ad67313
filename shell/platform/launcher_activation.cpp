#include "shell/platform/launcher_activation.h"

#include <QGuiApplication>

namespace morvane {

namespace {
constexpr char kTokenVariable[] = "XDG_ACTIVATION_TOKEN";
} // namespace

LauncherActivation::LauncherActivation(const QByteArray &token)
{
    if (token.isEmpty() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    offered_ = qputenv(kTokenVariable, token);
}

LauncherActivation::~LauncherActivation()
{
    // A token is good for one activation; one Qt did not take is stale now.
    if (offered_)
        qunsetenv(kTokenVariable);
}

} // namespace morvane
