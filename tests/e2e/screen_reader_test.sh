#!/usr/bin/env bash
# What a screen reader says, read from its own debug log: orca, speaking
# through speech-dispatcher and espeak-ng (sound to libao's null output), on
# a private session bus and X server with openbox, the program in Spanish.
# It must say the result after "1 2 + 3 Intro" (within a second of the key),
# the new month after "A" in the monthly calendar, the new date after an
# arrow and the new year after "A" in the annual calendar, and the time when
# Tab reaches the clock (the time then, not one shown a second before).
# Skipped (exit 77), saying why, where orca or the speech packages are missing
# or another orca runs for this user (orca allows one).
# Usage: screen_reader_test.sh BUILD_DIR   (KEEP_WORK=1 keeps orca's log)
set -euo pipefail

build=${1:?usage: screen_reader_test.sh BUILD_DIR}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)

for tool in orca speech-dispatcher dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "screen_reader_test: $tool is not installed, skipped"; exit 77; }
done
[ -n "$(find /usr/lib -name sd_espeak-ng -print -quit 2>/dev/null)" ] ||
    { echo "screen_reader_test: speech-dispatcher-espeak-ng is not installed, skipped"; exit 77; }

. "$here/x_session.sh"
in_private_session "$0" "$@"

pids=()
orca_terminal=
gone() { ! kill -0 "$1" 2>/dev/null; }
cleanup() {
    local pid orca
    # Orca first, run by the terminal recorder, and waited for: a test after
    # this one would take an orca still ending for the user's own.
    orca=$([ -z "$orca_terminal" ] || pgrep -P "$orca_terminal" || true)
    for pid in $orca; do
        kill -TERM "$pid" 2>/dev/null || true
        wait_until 5 gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    stop_x_session
    [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
log=$work/orca.log
fail() {
    echo "FAIL: $*" >&2
    echo "--- what orca said:" >&2
    grep -a "SPEECH OUTPUT" "$log" >&2 2>/dev/null || true
    exit 1
}

mkdir -p "$work/home/.config/speech-dispatcher" "$work/settings"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset WAYLAND_DISPLAY XDG_CONFIG_HOME
printf '1\r\n2\r\n166.386\r\n1\r\n1\r\n\r\n' >"$work/settings/Vumoc.ini"
cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
echo default_driver=null >"$HOME/.libao"

start_x_session 61 69 || fail "no X session"
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=("$!")
fi
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    fail "no accessibility bus (at-spi2-core)"

# The speech server, run here so that it ends with the test (orca would
# start one that outlives it); the socket is in XDG_RUNTIME_DIR.
speech-dispatcher -s -t 0 >/dev/null 2>&1 &
pids+=("$!")
wait_until 10 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || fail "speech-dispatcher did not start"

# Orca writes its debug file through Python's buffer, which a file on a
# terminal flushes at each line: the log is read as orca speaks.
# Orca runs once per user: another one (the user's own) is left alone.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "screen_reader_test: another orca runs for this user, skipped"
    exit 77
fi
script -qfec "exec orca --debug-file=/dev/stdout" "$log" >/dev/null 2>&1 </dev/null &
orca_terminal=$!
pids+=("$orca_terminal")

# speech_after LINE: what orca said after line LINE of its log, a line for
# each thing said. Orca 43 speaks a notification's role and text at once
# ("notification 15,00"); orca 48 (Debian 13) and 51 (testing) speak the
# role, then the text, one after the other from the same event: those two
# are joined here into the first form, at the time of the text.
speech_after() {
    tail -n +"$(($1 + 1))" "$log" | awk -v q="'" '
        index($0, "SPEECH OUTPUT: " q "notification" q) { role = 1; next }
        index($0, "SPEECH OUTPUT: " q) {
            if (role) sub("SPEECH OUTPUT: " q, "SPEECH OUTPUT: " q "notification ")
            role = 0
            print
        }'
}
said() { speech_after 0 | grep -aq "SPEECH OUTPUT: '$1"; }
# said_after LINE PATTERN: orca said PATTERN after line LINE of its log.
said_after() { speech_after "$1" | grep -aEq "SPEECH OUTPUT: '$2"; }
# said_beyond_tab LINE: orca said more after line LINE than the Tab key's echo
# (orca 51 echoes "tab", earlier ones "tab " with a space).
said_beyond_tab() { speech_after "$1" | grep -avE "SPEECH OUTPUT: 'tab ?'" | grep -aq .; }
log_lines() { wc -l <"$log"; }
# The time of day, in seconds, of the first line after LINE saying PATTERN.
said_at() {
    speech_after "$1" | grep -aE "SPEECH OUTPUT: '$2" | head -n 1 |
        awk -F'[:. ]' '{print $1 * 3600 + $2 * 60 + $3 "." $4}'
}
expect() { # LINE PATTERN WHAT
    wait_until 10 said_after "$1" "$2" || fail "orca did not say $3"
}
# after PATTERN WHAT COMMAND...: runs COMMAND, then waits until orca says PATTERN.
after() {
    local pattern=$1 what=$2 from
    shift 2
    from=$(log_lines)
    "$@"
    expect "$from" "$pattern" "$what"
}
# open_with KEY TITLE PATTERN: the key opens the window titled TITLE, of which
# orca says PATTERN; then orca has a moment to finish.
open_with() {
    after "$3" "the window '$2'" xdotool type "$1"
    window_titled "$2" >/dev/null || fail "\"$1\" opened no window '$2'"
    sleep 0.3
}

wait_until 20 said "Screen reader on" || fail "orca did not start: $(grep -av DEBUG "$log" | tail -n 5)"

(cd "$work/settings" && exec env LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 "$program" >"$work/program.log" 2>&1) &
pids+=("$!")
window_titled "$calculator_title" >/dev/null || fail "no calculator"
# The role's name is the one of the library orca takes it from: ATK's "push
# button" up to orca 43, libatspi's "button" from orca 48 (Debian 13) on.
expect 0 "= (push )?button" "the focused \"=\" button"

# The result, after the key that gave it.
type_sum() {
    xdotool type --delay 150 '12+3'
    xdotool key Return
}
mark=$(log_lines)
after "notification 15,00" "the result 15,00" type_sum
pressed=$(said_at "$mark" "return")
heard=$(said_at "$mark" "notification 15,00")
delay=$(awk -v a="$pressed" -v b="$heard" 'BEGIN {printf "%.3f", b - a}')
echo "screen_reader_test: the result was said ${delay} s after Intro"
awk -v d="$delay" 'BEGIN {exit !(d < 1.0)}' || fail "the result came ${delay} s after Intro"

months='(enero|febrero|marzo|abril|mayo|junio|julio|agosto|septiembre|octubre|noviembre|diciembre)'
year=$(date +%Y)

# back_to_calculator TITLE: closes the window titled TITLE, gives the
# calculator the keyboard once it has gone, and waits for orca to say so. A
# key typed before orca has taken in the calculator's activation is handled
# against the window that key opens (orca 48), which orca then never
# announces.
back_to_calculator() {
    local from
    from=$(log_lines)
    close_window "$(window_titled "$1")" || fail "'$1' did not close"
    local calculator
    calculator=$(window_titled "$calculator_title")
    xdotool windowactivate --sync "$calculator" >/dev/null 2>&1 || true
    wait_until 5 bash -c "[ \"\$(xdotool getwindowfocus)\" = $calculator ]" || fail "the calculator has no keyboard"
    expect "$from" "$calculator_title frame" "the calculator's window again"
}

# A month on in the monthly calendar.
open_with m ' Calendario Mensual' "table"
after "notification $months de [0-9]{4}" "the month after \"A\"" xdotool type a
back_to_calculator ' Calendario Mensual'

# An arrow and a year on in the annual calendar.
open_with a ' Calendario  Anual' " Calendario  Anual frame"
# The view starts on today; the arrow stays within the year.
arrow=Left
[ "$(date +%j)" != 001 ] || arrow=Right
after "notification [a-zé]+, [0-9]+ de $months de $year" "the date after an arrow" xdotool key "$arrow"
after "notification [a-zé]+, [0-9]+ de $months de $((year + 1))" "the next year after \"A\"" xdotool type a
back_to_calculator ' Calendario  Anual'

# The clock, reached with Tab: the time said is the time when the Tab reached
# it, not the one drawn up to a second before. Orca's own delay in saying it
# may come on top, so the time is held between the key and the speech.
sleep 0.3
mark=$(log_lines)
pressed=
# Each Tab waits for orca to speak of the control it reached.
for _ in $(seq 30); do
    said_after "$mark" "[0-9]{2}:[0-9]{2}:[0-9]{2}" && break
    step=$(log_lines)
    pressed=$(date +%H:%M:%S.%N)
    xdotool key Tab
    # Orca echoes the key, then speaks of the control it reached.
    wait_until 3 said_beyond_tab "$step" || true
done
line=$(speech_after "$mark" | grep -aE "SPEECH OUTPUT: '[0-9]{2}:[0-9]{2}:[0-9]{2}" | head -n 1) ||
    fail "Tab did not reach the clock"
spoken=$(echo "$line" | sed -E "s/.*SPEECH OUTPUT: '([0-9]{2}):([0-9]{2}):([0-9]{2}).*/\1 \2 \3/" |
    awk '{print $1 * 3600 + $2 * 60 + $3}')
at=$(echo "$line" | awk -F'[:. ]' '{print $1 * 3600 + $2 * 60 + $3 "." $4}')
[ -n "$pressed" ] || fail "the clock was said before Tab reached it"
key=$(echo "$pressed" | awk -F'[:.]' '{print $1 * 3600 + $2 * 60 + $3}')
echo "screen_reader_test: Tab pressed in second $key, the clock said second $spoken, spoken at $at"
awk -v k="$key" -v s="$spoken" -v a="$at" 'BEGIN {
    if (s < k - 43200) s += 86400 # past midnight
    if (a < k - 43200) a += 86400
    exit !(s >= k && s <= a)
}' ||
    fail "the clock said second $spoken, pressed in second $key and said at $at"
echo "screen_reader_test: orca said each"
