#!/usr/bin/env bash
# The real program on an 800 x 600 screen under Xvfb: the calculator, both
# calendars and both dialogs open inside the screen, and the calculator keeps
# its own left edge (it is only moved up, as far as it must).
# Usage: small_screen_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: small_screen_test.sh BUILD_DIR}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_session.sh"

work=$(mktemp -d)
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run HOME=$work LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
X_SESSION_SCREEN=800x600x24 start_x_session 61 69 || fail "no X session"

printf '1\r\n2\r\n166.386\r\n1\r\n1\r\n\r\n' >"$work/Vumoc.ini"
(cd "$work" && exec "$program" >"$work/program.log" 2>&1) &
program_pid=$!

# Prints "left top width height" of a window on the screen.
placement() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}

inside_screen() { # ID NAME
    local left top width height
    read -r left top width height < <(placement "$1")
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le 800 ] && [ $((top + height)) -le 600 ] ||
        fail "$2 at $left,$top ($width x $height) runs off the 800 x 600 screen"
    echo "$2: $left,$top $width x $height"
}

calculator=$(window_titled "$calculator_title")
sleep 0.5
inside_screen "$calculator" calculator
read -r left _ < <(placement "$calculator")
[ "$left" -eq 248 ] || fail "the calculator left its own left edge: $left"

press() {
    xdotool windowfocus --sync "$calculator" 2>/dev/null || xdotool windowfocus "$calculator"
    xdotool key --window "$calculator" "$1"
}

opened() { # TITLE NAME
    local id
    id=$(window_titled "$1")
    inside_screen "$id" "$2"
    xdotool windowunmap "$id" # out of the way of the next click (there is no window manager)
}

press M
opened ' Calendario Mensual' "monthly calendar"
press A
opened ' Calendario  Anual' "annual calendar"
# The options button, SpeedButton1, at (241, 369) with 36 x 36 in the client area.
xdotool mousemove --window "$calculator" 259 387 click 1
opened 'Acerca de Morvane' "options dialog"
press question
opened ' Función de las Teclas' "key help"
echo "every window inside 800 x 600"
