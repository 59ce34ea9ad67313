#!/usr/bin/env bash
# Takes a picture of every window of Morvane for docs/screenshots/: runs the
# built program under a private X server with a tray host and captures each
# window by id as soon as it opens (there is no window manager to place them).
# Usage: tools/screenshots.sh [build dir]   (default: build)
# MORVANE_SCREENSHOT_DISPLAY=:N takes that display; otherwise the first free
# one from :70 to :79.
# MORVANE_SCALE=1.5 (or 2) runs the program at that scale factor on a screen
# as much larger, into docs/screenshots/scale1.5/; MORVANE_PALETTE=dark gives
# it a dark palette, into docs/screenshots/dark/ (scale2-dark/ with both).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program=$build/shell/morvane
scale=${MORVANE_SCALE:-1}
palette=${MORVANE_PALETTE:-}
case "$scale" in 1 | 1.5 | 2) ;; *) echo "MORVANE_SCALE: 1, 1.5 or 2" >&2; exit 1 ;; esac
case "$palette" in "" | dark) ;; *) echo "MORVANE_PALETTE: dark or nothing" >&2; exit 1 ;; esac
folder=
[ "$scale" = 1 ] || folder=scale$scale
[ -z "$palette" ] || folder=${folder:+$folder-}$palette
out=$root/docs/screenshots${folder:+/$folder}
display=${MORVANE_SCREENSHOT_DISPLAY:-}
# A length in pixels at the scale.
scaled() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", n * s + 0.5 }'; }
export X_SESSION_SCREEN="$(scaled 1280)x$(scaled 1024)x24"
. "$root/tests/e2e/x_session.sh"

[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 1; }
for tool in Xvfb trayer xdotool import convert xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    stop_x_session
    rm -rf "$work"
}
trap cleanup EXIT

first=70 last=79
[ -n "$display" ] && first=${display#:} last=${display#:}
start_x_session "$first" "$last" --edge bottom --align right --widthtype pixel --width 120 --height 28 \
    --transparent false --tint 0xd4d0c8 || { echo "no X session on :$first..:$last" >&2; exit 1; }

# Default settings, with the tray in use so closing nothing ends the program.
printf '1\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n' >"$work/Vumoc.ini"
# A Spanish desktop, as the program is meant for; Qt has the locale data itself.
(cd "$work" && LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 QT_SCALE_FACTOR=$scale MORVANE_PALETTE=$palette \
    exec "$program") >"$work/morvane.log" 2>&1 &
program_pid=$!

# Saves window $1 as $2, as an 8-bit PNG.
capture() {
    sleep 0.8 # let the window paint once
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" -colors 256 "PNG8:$out/$2"
    echo "$out/$2"
}

mkdir -p "$out"
calculator=$(window_titled "$calculator_title")
capture "$calculator" calculator.png

# Each key goes to the calculator, given the focus again before it, as the
# windows it opens take the focus when they appear. The key is typed through
# the server (XTEST) as a keyboard types it: a key sent to the window as a
# synthetic event was seen to open a second window once the first closed.
press() {
    xdotool windowfocus --sync "$calculator" 2>/dev/null || xdotool windowfocus "$calculator"
    xdotool key "$1"
}

press M
monthly=$(window_titled " Calendario Mensual")
capture "$monthly" monthly.png
# Closed as by its close box: a window only unmapped would keep the keys sent next.
close_window "$monthly" || { echo "the monthly window did not close" >&2; exit 1; }

press A
annual=$(window_titled " Calendario  Anual")
capture "$annual" annual.png
close_window "$annual" || { echo "the annual window did not close" >&2; exit 1; }

# The options button, SpeedButton1, at (241, 369) with 36 × 36 in the client area.
xdotool mousemove --window "$calculator" "$(scaled 259)" "$(scaled 387)" click 1
options=$(window_titled "Acerca de Morvane")
capture "$options" options.png
close_window "$options" || { echo "the options window did not close" >&2; exit 1; }

press question
help=$(window_titled " Función de las Teclas")
capture "$help" help.png
