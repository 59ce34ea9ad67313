#!/usr/bin/env bash
# What a screen reader gets: the real program under Xvfb with a private session
# bus and the AT-SPI registry, in a Spanish session; accessibility_client.py
# opens each window and checks its table of rows (rows marked "fails today"
# are the known gaps and may fail; a marked row that passes fails the test).
# Usage: accessibility_test.sh BUILD_DIR   (KEEP_WORK=1 keeps the tree dump)
set -euo pipefail

build=${1:?usage: accessibility_test.sh BUILD_DIR}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)

. "$here/x_session.sh"
in_private_session "$0" "$@"

program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    stop_x_session
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/settings"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset WAYLAND_DISPLAY
printf '1\r\n2\r\n166.386\r\n1\r\n1\r\n\r\n' >"$work/settings/Vumoc.ini"

start_x_session 61 69 || fail "no X session"
# Qt looks for the accessibility bus once, at start: have it running first.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    fail "no accessibility bus (at-spi2-core)"

# Only the program gets the Spanish locale: Qt reads it from the environment,
# and the shell would complain where the C library has no such locale.
(cd "$work/settings" && exec env LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 "$program" >"$work/program.log" 2>&1) &
program_pid=$!

/usr/bin/python3 "$here/accessibility_client.py" "$work/tree.txt" || {
    echo "--- accessible tree:"; cat "$work/tree.txt"
    fail "accessibility rows not as marked"
}
echo "accessibility_test: every row as marked"
