#!/usr/bin/env bash
# Under real window managers (openbox, the strictest, and xfwm4): the window
# the program opens takes the keyboard. The calculator at start takes it from
# the window the user was in; "M" and "A" typed into the calculator open the
# calendars, and the next key reaches the calendar just opened; the tray
# menu's "Calendario Anual" opens a calendar with the keyboard. A window
# manager that is not installed, or that ends by itself, is skipped, saying
# so; with none left, the whole test is skipped (exit 77).
# Usage: window_focus_test.sh BUILD_DIR   (KEEP_WORK=1 keeps the logs)
set -euo pipefail

build=${1:?usage: window_focus_test.sh BUILD_DIR}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)

# xfwm4 reads its settings over a session bus; the program does not get it,
# so its tray icon goes to the X11 tray host.
. "$here/x_session.sh"
in_private_session "$0" "$@"

program_pid= wm_pid= other_pid=
bus=${DBUS_SESSION_BUS_ADDRESS:-}
stop_all() {
    local pid
    for pid in "$program_pid" "$other_pid" "$wm_pid"; do
        [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    done
    program_pid= wm_pid= other_pid=
    stop_x_session
}
cleanup() {
    stop_all
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
# A window manager that ends by itself (xfwm4 has died of an X error under
# load) is its own fault: its run ends with 3, which skips it.
fail() {
    if [ -n "$wm_pid" ] && ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "window_focus_test: $wm ended by itself ($*), its run skipped"
        exit 3
    fi
    echo "FAIL ($wm): $*" >&2
    tail -n 20 "$work/$wm.log" "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

mkdir "$work/settings"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
printf '1\r\n2\r\n166.386\r\n1\r\n1\r\n\r\n' >"$work/settings/Vumoc.ini"

focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }
# has_focus TITLE: the window with the keyboard is the one titled TITLE.
has_focus() { [ "$(focused_name)" = "$1" ]; }
expect_focus() { # TITLE WHAT
    wait_until 5 has_focus "$1" || fail "$2: the keyboard is on '$(focused_name)', not on '$1'"
}
program_windows() { xdotool search --onlyvisible --classname morvane 2>/dev/null || true; }
visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

monthly=' Calendario Mensual'
annual=' Calendario  Anual'

start_manager() { # NAME
    case $1 in
    openbox) openbox --debug-focus >"$work/openbox.log" 2>&1 & ;;
    xfwm4) DBUS_SESSION_BUS_ADDRESS=$bus xfwm4 --compositor=off >"$work/xfwm4.log" 2>&1 & ;;
    esac
    wm_pid=$!
    # A managing window manager owns the screen's WM_S0 selection.
    wait_until 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "the window manager did not start"
}

passed=0
for wm in openbox xfwm4; do
    if ! command -v "$wm" >/dev/null; then
        echo "window_focus_test: $wm is not installed, skipped"
        continue
    fi
    [ "$wm" != xfwm4 ] || [ -n "$bus" ] || { echo "window_focus_test: xfwm4 needs a session bus, skipped"; continue; }
    # A manager that ended by itself gets a second run.
    for _ in 1 2; do
        rc=0
        (
            trap stop_all EXIT
            start_x_session 61 69 || fail "no X session"
            start_manager "$wm"

            # The user is in another program's window when the calculator starts.
            xlogo >/dev/null 2>&1 &
            other_pid=$!
            other=$(window_titled xlogo)
            xdotool windowactivate --sync "$other" >/dev/null 2>&1 || true
            expect_focus xlogo "before the start"

            (cd "$work/settings" && exec "$program" >>"$work/program.log" 2>&1) &
            program_pid=$!
            window_titled "$calculator_title" >/dev/null || fail "no calculator"
            expect_focus "$calculator_title" "at start"

            # "M" opens the monthly calendar; the "A" after it advances its month
            # rather than opening the annual calendar from the calculator.
            xdotool type --delay 100 m
            window_titled "$monthly" >/dev/null || fail "\"M\" opened no monthly calendar"
            expect_focus "$monthly" "after \"M\""
            xdotool type --delay 100 a
            sleep 0.5
            visible "$annual" && fail "the \"A\" meant for the monthly calendar reached the calculator"
            close_window "$(window_titled "$monthly")" || fail "the monthly calendar did not close"

            # Back in the calculator, "A" opens the annual calendar with the keyboard.
            xdotool windowactivate --sync "$(window_titled "$calculator_title")" >/dev/null 2>&1 || true
            expect_focus "$calculator_title" "back in the calculator"
            xdotool type --delay 100 a
            window_titled "$annual" >/dev/null || fail "\"A\" opened no annual calendar"
            expect_focus "$annual" "after \"A\""

            # The tray menu's second item, with the user in another window.
            xdotool windowactivate --sync "$other" >/dev/null 2>&1 || true
            expect_focus xlogo "in the other window again"
            wait_until 10 tray_icon_window || fail "no tray icon"
            icon=$(tray_icon_window)
            before=$(xdotool search --onlyvisible --name "^$annual\$" | wc -l)
            shown=$(program_windows | wc -l)
            xdotool mousemove --window "$icon" 5 5 click 3
            # The menu is one more window of the program's on screen.
            wait_until 5 bash -c "[ \$(xdotool search --onlyvisible --classname morvane | wc -l) -gt $shown ]" ||
                fail "the tray menu did not open"
            sleep 0.2
            xdotool key Down Down Return
            wait_until 5 bash -c "[ \$(xdotool search --onlyvisible --name '^$annual\$' | wc -l) -gt $before ]" ||
                fail "the tray menu opened no annual calendar"
            newest=$(window_titled "$annual")
            wait_until 5 bash -c "[ \"\$(xdotool getwindowfocus)\" = $newest ]" ||
                fail "the calendar opened from the tray menu has no keyboard (it is on '$(focused_name)')"
            echo "window_focus_test: $wm passed"
        ) || rc=$?
        case $rc in
        0) passed=$((passed + 1)); break ;;
        3) ;;
        *) exit "$rc" ;;
        esac
    done
done
[ "$passed" -gt 0 ] || { echo "window_focus_test: no window manager ran the test, skipped"; exit 77; }
