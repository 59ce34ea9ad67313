# Sourced by the end-to-end tests, the benchmarks and the tools that run the
# program (screenshots, the fresh-install check): a private X server (Xvfb on
# the first free display of a range) with a tray host (trayer, or stalonetray
# where trayer is not packaged), or without one
# (start_bare_x_session, then start_tray_host when the test wants it).
# Sets DISPLAY; stop_x_session ends both.

x_session_pids=()

# The calculator window's title, by which the scripts find the window.
calculator_title=' Morvane y Zevuvavidivaz 1.2'

# in_private_session SCRIPT ARG...: runs the script again on a session bus of
# its own (dbus-run-session ends it, and the accessibility bus it started,
# when the script ends), in a fresh work folder ($work) that holds the HOME
# and XDG_RUNTIME_DIR of the bus too: the bus's services keep their sockets
# there, which another test running at the same time must not share. Where
# dbus-run-session is missing, the script goes on without a bus.
in_private_session() {
    if [ -z "${MORVANE_PRIVATE_BUS:-}" ]; then
        work=$(mktemp -d)
        mkdir -m 700 "$work/run"
        mkdir "$work/home"
        export MORVANE_PRIVATE_BUS=1 MORVANE_WORK=$work XDG_RUNTIME_DIR=$work/run HOME=$work/home
        if command -v dbus-run-session >/dev/null; then
            exec dbus-run-session -- "$@"
        fi
    fi
    work=$MORVANE_WORK
}

# wait_until SECONDS COMMAND...: polls COMMAND every 50 ms until it succeeds.
wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# start_x_session FIRST LAST [TRAYER OPTION...]: tries displays FIRST..LAST;
# the options place and draw the tray host (default: a panel at the top right).
# X_SESSION_SCREEN gives the screen's size and depth (default 1280x1024x24).
start_x_session() {
    start_bare_x_session "${1:-61}" "${2:-69}" || return 1
    shift $(($# < 2 ? $# : 2))
    start_tray_host "$@"
}

# start_bare_x_session FIRST LAST: the X server alone, no tray host.
start_bare_x_session() {
    local first=${1:-61} last=${2:-69} n
    unset DISPLAY
    for n in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${X_SESSION_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
        local xvfb=$!
        # The display is ours only if the server answering is the one just started.
        if wait_until 10 xwininfo -display ":$n" -root && kill -0 "$xvfb" 2>/dev/null &&
            [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb" ]; then
            export DISPLAY=":$n"
            x_session_pids+=("$xvfb")
            break
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    done
    [ -n "${DISPLAY:-}" ] && xwininfo -root >/dev/null 2>&1 || { echo "no free X display" >&2; return 1; }
}

# Debian testing has no trayer (a stable release has a VERSION_ID, testing
# none): there the tray host is stalonetray, and without it a test that needs
# a tray host ends as skipped (77, ctest's SKIP_RETURN_CODE). Anywhere else a
# missing trayer fails the test.
skip_without_tray_host() {
    command -v trayer >/dev/null && return 0
    [ -z "$(. /etc/os-release && echo "${VERSION_ID:-}")" ] || return 0
    command -v stalonetray >/dev/null && return 0
    echo "SKIPPED: this test needs a tray host: trayer is not packaged for $(. /etc/os-release && echo "$PRETTY_NAME"), and stalonetray is not installed"
    exit 77
}

# start_tray_host [TRAYER OPTION...]: the tray host on DISPLAY, waited for.
# Without options, where trayer is missing, stalonetray in the same place: one
# row of 24-pixel icons at the top right, growing to the left.
start_tray_host() {
    skip_without_tray_host
    local trayer_options=("$@")
    if ! command -v trayer >/dev/null && [ ${#trayer_options[@]} -eq 0 ]; then
        stalonetray --config /dev/null --geometry 1x1-0+0 --icon-size 24 --grow-gravity NE --icon-gravity NE \
            >/dev/null 2>&1 &
    else
        [ ${#trayer_options[@]} -gt 0 ] || trayer_options=(--edge top --align right --widthtype request --height 24)
        trayer "${trayer_options[@]}" >/dev/null 2>&1 &
    fi
    x_session_pids+=("$!")
    wait_until 10 tray_panel
}

# The tray host's window into which tray icons are embedded: trayer's panel
# (instance name "panel") or stalonetray's own.
tray_panel() {
    xwininfo -root -tree |
        awk '/"panel": \("panel" "trayer"\)|\("stalonetray" "stalonetray"\)/ {print $1; exit}' | grep .
}

# The program's icon window in the tray host's window; fails while there is none.
tray_icon_window() {
    xwininfo -tree -id "$(tray_panel)" | awk '/"Vumo": \("morvane" "Vumo"\)/ {print $1; exit}' | grep .
}

# close_window ID: asks window ID to close as its close box does, and waits
# up to 5 s until it is no longer shown.
close_window() {
    "$(dirname "${BASH_SOURCE[0]}")/wm_delete.py" "$1"
    wait_until 5 bash -c "! xwininfo -id $1 2>/dev/null | grep -q IsViewable"
}

# window_titled TITLE: prints the newest visible window with exactly that
# title, waiting up to 10 s for it. How a non-ASCII letter reaches xdotool
# depends on the locales, so any run of them matches anything.
window_titled() {
    local pattern id
    pattern="^$(printf '%s' "$1" | LC_ALL=C sed 's/[.[\*^$()+?{|]/\\&/g; s/[\x80-\xff]\{1,\}/.+/g')\$"
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window titled '$1' appeared" >&2
    return 1
}

stop_x_session() {
    local pid
    for pid in "${x_session_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    x_session_pids=()
}
