#!/usr/bin/env bash
# The real program under Xvfb with a tray host: typing and copying a result,
# the clipboard keys, a second start handing over, a killed copy not blocking the next start,
# "Salir" from the tray menu failing to save and running on, then writing the
# settings, and without the tray, closing the calculator ending the program
# with the file untouched. Then the files a user may leave: a garbage lock
# file, a settings file that is a link, and, as an ordinary user (root ignores
# permissions), an unreadable and a read-only settings file.
# Usage: program_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: program_test.sh BUILD_DIR}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_session.sh"

work=$(mktemp -d)
program_pid=

cleanup() {
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
    stop_x_session
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A pinned C locale: the decimal separator is ".". No session bus, so the tray
# icon goes to the XEmbed tray host.
mkdir -m 700 "$work/run"
mkdir "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

start_x_session 61 69 || fail "no X session"

start_program() { # DIR
    (cd "$1" && exec "$program" >>"$work/program.log" 2>&1) &
    program_pid=$!
}

calculator_windows() {
    xdotool search --onlyvisible --name "^$calculator_title\$" 2>/dev/null || true
}

one_calculator() {
    [ "$(calculator_windows | wc -l)" -eq 1 ]
}

# The program's icon embedded in the tray host.
tray_icon() { tray_icon_window >/dev/null; }

wait_for_exit() { # SECONDS
    local deadline=$((SECONDS + $1))
    while kill -0 "$program_pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
    wait "$program_pid" || true
    program_pid=
}

# --- With the tray -----------------------------------------------------------
mkdir "$work/tray"
printf '1\r\n2\r\n200.50\r\n1\r\n1\r\n\r\nextra\r\n' >"$work/tray/Vumoc.ini"
start_program "$work/tray"
wait_until 15 one_calculator || fail "the calculator window did not appear"
window=$(calculator_windows)
wait_until 5 tray_icon || fail "no tray icon"
# The calculator's first paint hides the control window.
wait_until 5 bash -c '! xdotool search --onlyvisible --name "^Control\$" | grep -q .' ||
    fail "the control window stayed on screen"

xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the calculator is on the taskbar"

xdotool windowfocus --sync "$window"
xdotool type --delay 40 '12+30='
# "Copiar": 90 x 30 at (286, 312) in the client area.
xdotool mousemove --window "$window" 331 327 click 1
copied() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "42.00" ]; }
wait_until 5 copied || fail "clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)', not 42.00"

# The keyboard's clipboard keys, with a number copied as a spreadsheet cell
# is (one trailing line break). A copy that failed would leave the CR on the
# clipboard, a paste that failed the last number on the display.
clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null; echo .)" = "$1." ]; }
keys_paste_and_copy() { # PASTE-KEY COPY-KEY TEXT NUMBER
    local text
    text=$(printf "$3."); text=${text%.}
    printf '%s' "$text" | xclip -selection clipboard
    wait_until 5 clipboard_holds "$text" || fail "xclip did not take the clipboard"
    xdotool key "$1"
    xdotool key "$2"
    wait_until 5 clipboard_holds "$4" ||
        fail "$1 then $2 left [$(xclip -o -selection clipboard 2>/dev/null | od -An -c | tr -s ' ')], not $4"
}
keys_paste_and_copy ctrl+v ctrl+c '1234.5\r\n' 1234.5
keys_paste_and_copy shift+Insert ctrl+Insert '77\n' 77

# A second start hands over to the running copy and ends at once; the
# running copy takes the focus back from wherever it went.
xdotool windowfocus --sync "$(tray_panel)"
started=$(date +%s%N)
(cd "$work/tray" && timeout 10 "$program" >>"$work/program.log" 2>&1) || fail "second start exited $?"
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[ "$elapsed_ms" -lt 2000 ] || fail "second start took $elapsed_ms ms"
kill -0 "$program_pid" || fail "the running copy ended"
sleep 0.3
one_calculator || fail "$(calculator_windows | wc -l) calculator windows after the second start"
focused() { [ "$(xdotool getwindowfocus)" = "$window" ]; }
wait_until 5 focused || fail "the running copy did not come forward"

# A copy killed outright leaves its lock and socket; the next start still runs.
kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
wait_until 5 bash -c "! xdotool search --onlyvisible --name '^$calculator_title\$' | grep -q ." ||
    fail "the killed copy's window stayed"
start_program "$work/tray"
wait_until 15 one_calculator || fail "no calculator after a killed copy"
window=$(calculator_windows)
wait_until 5 tray_icon || fail "no tray icon after a killed copy"

# "Salir" from the tray menu: right click on the icon, then the last item.
menu_open() { xdotool search --onlyvisible --classname '^morvane$' | grep -qv "$window"; }
choose_salir() {
    local icon X Y WIDTH HEIGHT SCREEN
    icon=$(tray_icon_window)
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    wait_until 5 menu_open || fail "the tray menu did not open"
    # The menu takes the keyboard only once it is up; on a loaded machine
    # that has been seen to take longer than a fifth of a second.
    sleep 0.5
    xdotool key Up
    xdotool key Return
}

# A directory where the save writes its new file first: the save fails, the
# error box shows, and the program runs on with its icon until a later "Salir".
mkdir "$work/tray/Vumoc.ini.tmp"
choose_salir
error_box() { xdotool search --onlyvisible --name '^Vumo$' | grep -q .; }
wait_until 5 error_box || fail "no error box when the settings could not be saved"
box=$(xdotool search --onlyvisible --name '^Vumo$' | head -1)
kill -0 "$program_pid" || fail "a failed save ended the program"
tray_icon || fail "a failed save took the tray icon away"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_until 5 bash -c '! xdotool search --onlyvisible --name "^Vumo\$" | grep -q .' || fail "the error box stayed"
rmdir "$work/tray/Vumoc.ini.tmp"
choose_salir
wait_for_exit 5 || fail "Salir did not end the program"
expected=$(printf '1\r\n2\r\n200.5\r\n1\r\n1\r\n\r\nextra\r\n' | od -An -c)
actual=$(od -An -c "$work/tray/Vumoc.ini")
[ "$actual" = "$expected" ] || fail "Salir wrote:$actual"
[ ! -e "$work/run/Vumo.socket" ] || fail "the socket outlived the program"

# --- Without the tray --------------------------------------------------------
mkdir "$work/notray"
printf '0\r\n7\r\n166.386\r\n1\r\n1\r\n\r\n' >"$work/notray/Vumoc.ini"
before=$(od -An -c "$work/notray/Vumoc.ini")
start_program "$work/notray"
wait_until 15 one_calculator || fail "no calculator without the tray"
window=$(calculator_windows)
sleep 1
tray_icon && fail "a tray icon with line 1 \"0\""
"$here/wm_delete.py" "$window"
wait_for_exit 5 || fail "closing the calculator did not end the program"
[ "$(od -An -c "$work/notray/Vumoc.ini")" = "$before" ] || fail "the settings file changed"

# --- Files left for the program ----------------------------------------------
close_error_box() {
    local box
    box=$(xdotool search --onlyvisible --name '^Vumo$' | head -1)
    xdotool windowfocus --sync "$box"
    xdotool key Return
    wait_until 5 bash -c '! xdotool search --onlyvisible --name "^Vumo\$" | grep -q .' || fail "the error box stayed"
}
end_program() {
    kill -9 "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    wait_until 5 bash -c "! xdotool search --onlyvisible --name '^$calculator_title\$' | grep -q ." ||
        fail "the ended copy's window stayed"
}

# A lock file holding garbage does not hold up the start.
printf '\377garbage\n' >"$work/run/Vumo.lock"
started=$SECONDS
start_program "$work/tray"
wait_until 15 one_calculator || fail "no calculator with a garbage lock file"
[ $((SECONDS - started)) -lt 5 ] || fail "a garbage lock file held the start up for $((SECONDS - started)) s"
end_program

# A settings file that is a link: "Salir" writes the link's target and the link stays.
mkdir "$work/link" "$work/dots"
printf '1\r\n3\r\n13.76030\r\n1\r\n1\r\n\r\n' >"$work/dots/vumoc.txt"
ln -s ../dots/vumoc.txt "$work/link/Vumoc.ini"
start_program "$work/link"
wait_until 15 one_calculator || fail "no calculator with a linked settings file"
window=$(calculator_windows)
wait_until 5 tray_icon || fail "no tray icon with a linked settings file"
choose_salir
wait_for_exit 5 || fail "Salir did not end the program with a linked settings file"
[ "$(readlink "$work/link/Vumoc.ini")" = ../dots/vumoc.txt ] || fail "the link was replaced"
expected=$(printf '1\r\n3\r\n13.7603\r\n1\r\n1\r\n\r\n' | od -An -c)
[ "$(od -An -c "$work/dots/vumoc.txt")" = "$expected" ] || fail "the link's target holds:$(od -An -c "$work/dots/vumoc.txt")"
[ -z "$(ls -A "$work/dots" | grep -v '^vumoc.txt$')" ] || fail "a temporary was left beside the target"

# As an ordinary user: root ignores file permissions.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null; then
        echo "program_test: setpriv is missing, so the permission cases are skipped"
        echo "program_test: all checks passed"
        exit 0
    fi
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
user_dir() { # NAME: a folder the ordinary user owns
    mkdir -m 700 "$work/$1"
    [ ${#as_user[@]} -eq 0 ] || chown 65534:65534 "$work/$1"
}
chmod 711 "$work"
user_dir user-run
user_dir user-home
start_program_as_user() { # DIR
    (cd "$1" && XDG_RUNTIME_DIR=$work/user-run HOME=$work/user-home exec "${as_user[@]}" "$program" \
        >>"$work/program.log" 2>&1) &
    program_pid=$!
}
control_window() { xdotool search --onlyvisible --name '^Control$' | grep -q .; }
bytes_keeping_mode() { # FILE: its bytes, read back by the test's user (its owner without root), mode kept
    local mode
    mode=$(stat -c %a "$1")
    chmod u+r "$1"
    od -An -c "$1"
    chmod "$mode" "$1"
}
settings_as_user() { # DIR MODE BYTES
    printf "$3" >"$1/Vumoc.ini"
    [ ${#as_user[@]} -eq 0 ] || chown 65534:65534 "$1/Vumoc.ini"
    chmod "$2" "$1/Vumoc.ini"
}

# Unreadable: the defaults cannot replace it, so the start stops after the
# error box, with the control window on screen and the tray icon in use.
user_dir unreadable
settings_as_user "$work/unreadable" 000 '0\r\n5\r\n13.7603\r\n0\r\n0\r\n\r\n'
before=$(bytes_keeping_mode "$work/unreadable/Vumoc.ini")
start_program_as_user "$work/unreadable"
wait_until 15 error_box || fail "no error box for an unreadable settings file"
kill -0 "$program_pid" || fail "an unreadable settings file ended the program"
wait_until 5 tray_icon || fail "no tray icon after the failed start"
close_error_box
wait_until 5 control_window || fail "the control window is not on screen after the failed start"
sleep 0.5
[ -z "$(calculator_windows)" ] || fail "a calculator opened although the defaults could not be written"
control_window || fail "the control window left the screen after the failed start"
[ "$(bytes_keeping_mode "$work/unreadable/Vumoc.ini")" = "$before" ] || fail "the unreadable settings file changed"
[ "$(stat -c %a "$work/unreadable/Vumoc.ini")" = 0 ] || fail "the unreadable settings file's mode changed"
end_program

# Read-only: "Salir" shows the error box, keeps the file and the program runs on.
user_dir readonly
settings_as_user "$work/readonly" 444 '1\r\n4\r\n13.7603\r\n1\r\n1\r\n\r\n'
before=$(od -An -c "$work/readonly/Vumoc.ini")
start_program_as_user "$work/readonly"
wait_until 15 one_calculator || fail "no calculator with a read-only settings file"
window=$(calculator_windows)
wait_until 5 tray_icon || fail "no tray icon with a read-only settings file"
choose_salir
wait_until 5 error_box || fail "no error box when Salir met a read-only settings file"
kill -0 "$program_pid" || fail "Salir ended the program although it could not save"
close_error_box
[ "$(od -An -c "$work/readonly/Vumoc.ini")" = "$before" ] || fail "the read-only settings file was overwritten"
end_program

echo "program_test: all checks passed"
