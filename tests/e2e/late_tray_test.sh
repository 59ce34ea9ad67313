#!/usr/bin/env bash
# A tray host that starts after the program gets the icon, as when autostart
# races the panel: a StatusNotifier watcher of our own on a private session
# bus (the item registers with it, its properties can be read, and activating
# it brings back a closed calculator), and on X11 a trayer started later. With
# no tray host at all, closing the calculator ends the program. A watcher that
# no host registered with is no tray: with one on the bus and an X11 tray, the
# icon enters the X11 tray at full size, its clicks and menu work, and it
# enters the tray again when the tray restarts, until a host registers with
# the watcher (Qt 6.8 gave its own icon to the watcher whenever one was there,
# where no panel showed it; Qt 6.4 did not).
# Usage: late_tray_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: late_tray_test.sh BUILD_DIR}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_session.sh"

work=$(mktemp -d)
program_pid=
helper_pids=()

cleanup() {
    local pid
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
    for pid in "${helper_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    stop_x_session
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
    exit 1
}

mkdir -m 700 "$work/run"
mkdir "$work/home" "$work/settings"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
printf '1\r\n2\r\n166.386\r\n1\r\n1\r\n\r\n' >"$work/settings/Vumoc.ini"

# shellcheck disable=SC2086 # two numbers, split on purpose
start_bare_x_session ${MORVANE_TEST_DISPLAYS:-61 69} || fail "no X session"

start_program() {
    (cd "$work/settings" && exec "$program" >>"$work/program.log" 2>&1) &
    program_pid=$!
    wait_until 15 one_calculator || fail "the calculator window did not appear"
}

calculator_windows() {
    xdotool search --onlyvisible --name "^$calculator_title\$" 2>/dev/null || true
}

one_calculator() {
    [ "$(calculator_windows | wc -l)" -eq 1 ]
}

no_calculator() {
    [ "$(calculator_windows | wc -l)" -eq 0 ]
}

close_calculator() {
    "$here/wm_delete.py" "$(calculator_windows)"
}

program_ended() {
    ! kill -0 "$program_pid" 2>/dev/null
}

end_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

# --- No tray host: closing the calculator ends the program --------------------
start_program
close_calculator
wait_until 10 program_ended || fail "without a tray host the program ran on after the calculator closed"
program_pid=

# --- A StatusNotifier watcher that starts after the program -------------------
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
helper_pids+=("$!")
wait_until 10 grep -q . "$work/bus" || fail "the private session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

start_program
sleep 0.5 # the program settles without a tray host
/usr/bin/python3 "$here/status_notifier_watcher.py" "$work/item" 2>"$work/watcher.log" &
helper_pids+=("$!")
registered() { grep -q '^registered ' "$work/item"; }
wait_until 10 registered || fail "the item did not register with a watcher that started later: $(cat "$work/watcher.log")"
grep -q '^Title=Vumo$' "$work/item" || fail "the item's title: $(grep ^Title "$work/item")"
grep -q '^Status=Active$' "$work/item" || fail "the item's status: $(grep ^Status "$work/item")"
# Named where the theme has the icon, else pictures, among them the small
# one panels draw and the largest Qt sends.
grep -Eq '^IconName=.|^IconPixmap=.*22x22.*64x64' "$work/item" ||
    fail "the item has no icon: $(grep ^Icon "$work/item" | tr '\n' ' ')"

# The tray is now the way back: closing the calculator leaves the program
# running, and activating the item (a left click in the panel) reopens it.
close_calculator
wait_until 10 no_calculator || fail "the calculator did not close"
sleep 0.3
program_ended && fail "the program ended with the calculator although a tray host is there"
service=$(sed -n 's/^registered //p' "$work/item")
dbus-send --session --type=method_call --dest="$service" /StatusNotifierItem \
    org.kde.StatusNotifierItem.Activate int32:0 int32:0
wait_until 10 one_calculator || fail "activating the item did not bring the calculator back"
grep -q "systemTrayWindowChanged" "$work/program.log" && fail "Qt's X11 tray fallback complained"
end_program
kill "${helper_pids[1]}" 2>/dev/null || true
wait "${helper_pids[1]}" 2>/dev/null || true
bus_address=$DBUS_SESSION_BUS_ADDRESS
unset DBUS_SESSION_BUS_ADDRESS

# --- An X11 tray host that starts after the program ---------------------------
start_program
sleep 0.5
start_tray_host || fail "trayer did not start"
tray_icon() { tray_icon_window >/dev/null; }
wait_until 10 tray_icon || fail "the icon did not enter a tray host that started later"
close_calculator
wait_until 10 no_calculator || fail "the calculator did not close"
sleep 0.3
program_ended && fail "the program ended with the calculator although trayer is there"
end_program

# --- A watcher without a host, and the X11 tray -------------------------------
export DBUS_SESSION_BUS_ADDRESS=$bus_address
/usr/bin/python3 "$here/status_notifier_watcher.py" --no-host "$work/hostless" 2>"$work/hostless.log" &
helper_pids+=("$!")
watcher_there() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher | grep -q 'boolean true'
}
wait_until 10 watcher_there || fail "the hostless watcher did not start: $(cat "$work/hostless.log")"
no_tray_icon() { ! tray_icon; }
wait_until 10 no_tray_icon || fail "the ended program's icon stayed in the tray"

# The icon window's size in the tray.
icon_size() {
    local id
    id=$(tray_icon_window) || { echo none; return; }
    xwininfo -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}
# Trayer gives an icon the size it asks for: full size is the program's
# 22-pixel icon, never the 1-pixel slot of an icon that asked too late.
full_size_icon() {
    tray_icon && [ "$(icon_size)" = 22x22 ]
}

start_program
wait_until 10 full_size_icon || fail "with a hostless watcher on the bus the icon did not enter the X11 tray at full size (size $(icon_size))"
[ -s "$work/hostless" ] && fail "the icon registered with a watcher that no host shows: $(cat "$work/hostless")"
close_calculator
wait_until 10 no_calculator || fail "the calculator did not close"
sleep 0.3
program_ended && fail "the program ended with the calculator although the X11 tray has its icon"
xdotool mousemove --window "$(tray_icon_window)" 11 11 click 1
wait_until 10 one_calculator || fail "a click on the icon in the X11 tray did not bring the calculator back"
# The right button opens the icon's menu, a window of the program's on the root.
menu_shown() { xwininfo -root -children | grep -q '"Vumo": ("morvane" "Vumo")'; }
xdotool mousemove --window "$(tray_icon_window)" 11 11 click 3
wait_until 10 menu_shown || fail "the right button on the icon in the X11 tray opened no menu"
xdotool key Escape

# The tray restarts: the icon enters the new one.
kill "${x_session_pids[-1]}"
wait "${x_session_pids[-1]}" 2>/dev/null || true
unset 'x_session_pids[-1]'
start_tray_host || fail "trayer did not start again"
wait_until 10 full_size_icon || fail "the icon did not enter the tray again when it restarted (size $(icon_size))"

# A host registers with the watcher: the icon goes to it, and leaves the X11 tray.
kill -USR1 "${helper_pids[-1]}"
wait_until 10 grep -q '^registered ' "$work/hostless" ||
    fail "the icon did not register with the watcher once a host had: $(cat "$work/hostless.log")"
wait_until 10 no_tray_icon || fail "the icon stayed in the X11 tray once a StatusNotifier host was there"
end_program
exit 0
