#!/usr/bin/env bash
# What each action costs once the program runs, under Xvfb with a tray host:
# a digit, "=", opening the monthly calendar and a month step, the annual
# calendar and a year step, the key help, the options, the picture dialog and
# choosing a picture in it.
# Usage: bench/interactions.sh BUILD_DIR [RUNS=9] [COUNTED_RUNS=3]
# Two sessions of the program. In the first, each action's wall time, from the
# input (XTest) to the last drawing that answers it (X Damage events; a window
# that opens answers once it is mapped and drawn): the first time, then the
# median of RUNS more. In the second, under valgrind's callgrind, the
# instructions of each action: counters zeroed before the input and dumped
# once the program is idle again, less what the idle program (the clock
# showing seconds) uses in as long; the first time, then the median of
# COUNTED_RUNS more. Prints a table; BENCH_DISPLAYS="FIRST LAST" picks the X
# displays to try (default 61 69); BENCH_KEEP=DIR keeps the callgrind dumps;
# COUNTED_RUNS=0 skips the second session.
set -euo pipefail

build=${1:?usage: interactions.sh BUILD_DIR [RUNS] [COUNTED_RUNS]}
runs=${2:-9}
counted_runs=${3:-3}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)

for tool in valgrind callgrind_control xdotool convert; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
. "$here/bench_session.sh"
cc -O2 -o "$work/action_timer" "$here/action_timer.c" -lX11 -lXtst -lXdamage
# The picture chosen: a plain BMP a little larger than the panel.
convert -size 400x300 gradient:'#3060c0-#f0d040' "BMP3:$work/picture.bmp"

# Where things are in the calculator's client area.
display_area=0,0,474,72
picture_area=297,375,170,160
picture_point=382,455
options_point=259,387

# The rows of the table, in the order the actions run.
actions=(digit equals monthly month_step annual year_step help options dialog choose)
declare -A caption=([digit]='a digit' [equals]='"="' [monthly]='open the monthly calendar ("M")'
    [month_step]='a month step ("A" in it)' [annual]='open the annual calendar ("A")'
    [year_step]='a year step ("A" in it)' [help]='the key help ("?")' [options]='the options (its button; first drawing, it animates)'
    [dialog]='open the picture dialog (double click)' [choose]='choose the preselected picture (Enter)')

pid=
counting=0
idle_per_ms=0
timeout=10 quiet=100

# settle: lets the program finish what it is doing.
settle() {
    if [ "$counting" = 1 ]; then wait_idle "$pid"; else sleep 0.15; fi
}

# focus WINDOW: gives WINDOW the keyboard, then settles.
focus() {
    xdotool windowfocus "$1"
    settle
}

# act WINDOW ACTION ANSWER: the input and its answer, not measured; prints
# the answering window.
act() {
    local result
    result=$("$work/action_timer" "$1" "$2" "$3" "$timeout" "$quiet") ||
        { echo "no answer to $2 on $1 ($3)" >&2; exit 2; }
    settle
    echo "${result#* }"
}

# dump_total: the instructions since the counters were zeroed.
dump_total() {
    callgrind_control -d "$pid" >/dev/null 2>&1
    local dump
    dump=$(ls -t "$work/cg/"callgrind.out.*.* | head -1)
    awk '/^(summary|totals):/ {print $2; exit}' "$dump"
    if [ -n "${BENCH_KEEP:-}" ]; then mkdir -p "$BENCH_KEEP" && mv "$dump" "$BENCH_KEEP/"; else rm -f "$dump"; fi
}

# measure NAME WINDOW ACTION ANSWER [QUIET_MS]: as act, noting the action's
# cost (the wall time, or the instructions less the idle program's) in NAME's
# list. With QUIET_MS 0 the first drawing answers and the counters are dumped
# at once: for a window that animates, never quiet nor idle.
measure() {
    local name=$1 window=$2 action=$3 answer=$4 answer_quiet=${5:-$quiet} result start_ns count
    if [ "$counting" = 1 ]; then
        callgrind_control -z "$pid" >/dev/null 2>&1
        start_ns=$(date +%s%N)
    fi
    result=$("$work/action_timer" "$window" "$action" "$answer" "$timeout" "$answer_quiet") ||
        { echo "$name: no answer" >&2; exit 2; }
    if [ "$counting" = 1 ]; then
        [ "$answer_quiet" = 0 ] || wait_idle "$pid"
        count=$(dump_total)
        awk -v c="$count" -v ms="$((($(date +%s%N) - start_ns) / 1000000))" -v idle="$idle_per_ms" \
            'BEGIN {printf "%.0f\n", c - ms * idle}' >>"$work/$name.counted"
    else
        echo "${result% *}" >>"$work/$name.wall"
        settle
    fi
    echo "${result#* }"
}

# session COUNTING: starts the program (under callgrind when COUNTING is 1),
# runs every action once and then again and again, and ends the program.
session() {
    counting=$1
    local times=$((1 + (counting == 1 ? counted_runs : runs)))
    local launch=("$program")
    if [ "$counting" = 1 ]; then
        timeout=600 quiet=500
        mkdir -p "$work/cg"
        launch=(valgrind --tool=callgrind --log-file="$work/cg/valgrind.log"
            --callgrind-out-file="$work/cg/callgrind.out.%p" "$program")
    else
        timeout=10 quiet=100
    fi
    (cd "$work/settings" && exec "${launch[@]}" >/dev/null 2>&1) &
    pid=$!
    running+=("$pid")
    local calculator monthly annual window dialog
    calculator=$(window_titled "$calculator_title") || exit 2
    settle
    if [ "$counting" = 1 ]; then
        # The idle program's cost a millisecond, over ten seconds.
        callgrind_control -z "$pid" >/dev/null 2>&1
        local start_ns=$(date +%s%N)
        sleep 10
        local idle_count
        idle_count=$(dump_total)
        idle_per_ms=$(awk -v c="$idle_count" -v ms="$((($(date +%s%N) - start_ns) / 1000000))" 'BEGIN {print c / ms}')
    fi
    xdotool mousemove --window "$calculator" "${picture_point%,*}" "${picture_point#*,}"
    settle

    for run in $(seq "$times"); do
        focus "$calculator"
        measure digit "$calculator" key:7 "draw:$display_area" >/dev/null
        xdotool key plus 3
        settle
        measure equals "$calculator" key:equal "draw:$display_area" >/dev/null

        monthly=$(measure monthly "$calculator" key:M "map:Calendario Mensual")
        focus "$monthly"
        measure month_step "$monthly" key:a draw:0,0,4096,4096 >/dev/null
        act "$monthly" close unmap >/dev/null

        focus "$calculator"
        annual=$(measure annual "$calculator" key:A "map:Anual")
        focus "$annual"
        measure year_step "$annual" key:a draw:0,0,4096,4096 >/dev/null
        act "$annual" close unmap >/dev/null

        focus "$calculator"
        window=$(measure help "$calculator" key:question "map:Teclas")
        act "$window" close unmap >/dev/null

        xdotool mousemove --window "$calculator" "${options_point%,*}" "${options_point#*,}"
        settle
        # Its two animations draw on and on.
        window=$(measure options "$calculator" "click:$options_point" "map:Acerca de Morvane" 0)
        act "$window" close unmap >/dev/null
        xdotool mousemove --window "$calculator" "${picture_point%,*}" "${picture_point#*,}"
        settle

        dialog=$(measure dialog "$calculator" "dclick:$picture_point" map:Abrir)
        focus "$dialog"
        if [ "$run" = 1 ]; then
            # The first choice is typed; the dialog preselects it from then on.
            xdotool type --delay 20 "$work/picture.bmp"
            settle
            act "$calculator" key:Return "draw:$picture_area" >/dev/null
        else
            act "$dialog" key:Escape unmap >/dev/null
        fi

        dialog=$(act "$calculator" "dclick:$picture_point" map:Abrir)
        focus "$dialog"
        measure choose "$calculator" key:Return "draw:$picture_area" >/dev/null
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

session 0
[ "$counted_runs" = 0 ] || session 1

# first NAME EXT / later NAME EXT: the first figure, the median of the others.
first() { head -1 "$work/$1.$2" 2>/dev/null || echo nan; }
later() { [ -s "$work/$1.$2" ] && tail -n +2 "$work/$1.$2" | median || echo nan; }
echo "| action | instructions, first | instructions, later (median of $counted_runs) | wall, first | wall, later (median of $runs) |"
echo "|---|---|---|---|---|"
for name in "${actions[@]}"; do
    awk -v c="${caption[$name]}" -v i1="$(first "$name" counted)" -v i2="$(later "$name" counted)" \
        -v w1="$(first "$name" wall)" -v w2="$(later "$name" wall)" \
        'BEGIN {printf "| %s | %.1f M | %.1f M | %.1f ms | %.1f ms |\n", c, i1 / 1e6, i2 / 1e6, w1, w2}'
done
