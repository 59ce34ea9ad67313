#!/usr/bin/env bash
# The real program on Wayland: weston with its X11 backend inside Xvfb, so the
# keys and clicks xdotool makes on the X display reach weston, which hands them
# to its Wayland clients. Typing reaches the calculator; with a calendar or the
# key-help dialog open, a click on the calculator gives it the keyboard back;
# closing a calendar does too; nothing is printed on stderr; a second start
# hands over to the running copy. The display is read with Ctrl+C and wl-paste.
# Where the windows are comes from weston's scene graph (weston --debug).
# Usage: wayland_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: wayland_test.sh BUILD_DIR}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_session.sh"

work=$(mktemp -d)
program_pid=
weston_pid=

cleanup() {
    if [ -n "$program_pid" ]; then
        kill -9 "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    stop_x_session
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "windows, top first:" >&2
    top_level_views >&2 || true
    exit 1
}

mkdir -m 700 "$work/run"
mkdir "$work/home" "$work/settings"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM

start_bare_x_session 61 69 || fail "no X session"

# A bare desktop: no panel (its launchers would catch stray clicks), no
# animations, no on-screen keyboard.
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
EOF
socket=wayland-mv-${DISPLAY#:}
weston --debug --config="$work/weston.ini" --backend=x11-backend.so --use-pixman \
    --socket="$socket" --width=1024 --height=768 >"$work/weston.log" 2>&1 &
weston_pid=$!
export WAYLAND_DISPLAY=$socket
scene_graph() { timeout 5 weston-debug scene-graph 2>/dev/null; }
wait_until 15 bash -c 'timeout 5 weston-debug scene-graph 2>/dev/null | grep -q "^Output"' ||
    fail "weston did not start: $(tail -n 5 "$work/weston.log")"

# The shown top-level windows, top first: "x1 y1 x2 y2<tab>title".
top_level_views() {
    scene_graph | awk '
        /role xdg_toplevel/ && match($0, /top-level window \047[^\047]*\047/) {
            title = substr($0, RSTART + 18, RLENGTH - 19)
            getline
            gsub(/[(),]/, " ")
            print $2, $3, $5, $6 "\t" title
        }'
}
view_of() { # TITLE
    top_level_views | awk -F '\t' -v t="$1" '$2 == t { print $1; exit }'
}
shown() { [ -n "$(view_of "$1")" ]; }
closed() { ! shown "$1"; }
on_top() { [ "$(top_level_views | head -n 1 | cut -f 2)" = "$1" ]; }

# weston's X11 backend moves its pointer by the X pointer's relative motion,
# held inside the output: a sweep into the top-left corner lines both up.
click_at() { # X Y
    xdotool mousemove 1023 767
    xdotool mousemove 0 0
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 1
}

# A click on the calculator's title bar, at a point no window above it covers.
click_calculator() {
    local views x1 y1 x2 y2 x y covered
    views=$(top_level_views)
    read -r x1 y1 x2 y2 <<<"$(view_of "$calculator_title")"
    y=$((y1 + 14))
    for ((x = x1 + 40; x < x2 - 90; x += 20)); do
        covered=$(awk -F '\t' -v x="$x" -v y="$y" -v t="$calculator_title" '
            $2 == t { exit }
            { split($1, r, " ") }
            x >= r[1] && x < r[3] && y >= r[2] && y < r[4] { print "yes"; exit }' <<<"$views")
        if [ -z "$covered" ]; then
            click_at "$x" "$y"
            return
        fi
    done
    fail "every point of the calculator's title bar is covered"
}

# The close box at the right end of a window's title bar (Qt's decoration).
click_close_box() { # TITLE
    local x1 y1 x2 y2
    read -r x1 y1 x2 y2 <<<"$(view_of "$1")"
    click_at $((x2 - 18)) $((y1 + 14))
}

copied() { [ "$(wl-paste -n 2>/dev/null)" = "$1" ]; }
# Ctrl+C copies the display when the calculator has the keyboard.
display_shows() { # TEXT WHAT-WAS-DONE
    xdotool key ctrl+c
    wait_until 5 copied "$1" || fail "$2: the display copied as '$(wl-paste -n 2>/dev/null)', not $1"
}

(cd "$work/settings" && QT_QPA_PLATFORM=wayland exec env -u DISPLAY "$program" 2>"$work/stderr.log") &
program_pid=$!
wait_until 15 shown "$calculator_title" || fail "the calculator did not appear"
xdotool windowfocus "$(xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}')"

click_calculator
xdotool type --delay 40 '12'
display_shows 12 "typing into the calculator"

# A calendar opened from the calculator takes the keyboard (its keys are not
# digits); a click on the calculator gives it back.
xdotool key M
wait_until 10 on_top ' Calendario Mensual' || fail "the monthly calendar did not open"
xdotool type --delay 40 '3'
click_calculator
wait_until 5 on_top "$calculator_title" || fail "a click did not raise the calculator over the monthly calendar"
xdotool type --delay 40 '4'
display_shows 124 "a click on the calculator with the monthly calendar open"

# Closing a calendar gives the keyboard back as well.
xdotool key A
wait_until 10 on_top ' Calendario  Anual' || fail "the annual calendar did not open"
xdotool type --delay 40 '5'
click_close_box ' Calendario  Anual'
wait_until 5 closed ' Calendario  Anual' ||
    fail "the annual calendar did not close"
xdotool type --delay 40 '6'
display_shows 1246 "closing the annual calendar"

# The key-help dialog, modeless, no more than a calendar.
xdotool type '?'
wait_until 10 on_top ' Función de las Teclas' || fail "the key-help dialog did not open"
xdotool type --delay 40 '7'
click_calculator
xdotool type --delay 40 '8'
display_shows 12468 "a click on the calculator with the key-help dialog open"

# A second start with a launcher's token hands over and ends at once. weston
# 10 offers no xdg-activation, so the running copy cannot come forward here.
(cd "$work/settings" && XDG_ACTIVATION_TOKEN=test-token QT_QPA_PLATFORM=wayland \
    timeout 10 env -u DISPLAY "$program" 2>>"$work/stderr.log") || fail "second start exited $?"
kill -0 "$program_pid" || fail "the running copy ended"
[ "$(top_level_views | cut -f 2 | grep -cxF "$calculator_title")" -eq 1 ] || fail "not one calculator after the second start"

[ ! -s "$work/stderr.log" ] || fail "stderr: $(head -n 5 "$work/stderr.log")"
echo "PASS"
