#!/usr/bin/env bash
# Time until the calculator's window is mapped with each of slow_pictures'
# start-picture cases on line 6 of the settings, against a start without a
# picture, under Xvfb. Usage: bench/slow_start.sh BUILD_DIR [RUNS=5]
# Prints the median in ms for each case and its difference from the clean start.
set -euo pipefail

build=${1:?usage: slow_start.sh BUILD_DIR [RUNS]}
runs=${2:-5}
program=$(cd "$build" && pwd)/shell/morvane
writer=$(cd "$build" && pwd)/bench/slow_pictures
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_session.sh"

mkdir "$work/pictures"
# Through a file: a writer that fails stops the bench (a process
# substitution's exit status would be lost).
QT_QPA_PLATFORM=offscreen "$writer" --write "$work/pictures" >"$work/pictures.list"
mapfile -t files <"$work/pictures.list"

# start_ms PICTURE: the median time to the window, with PICTURE (may be empty) as the start picture.
start_ms() {
    local picture=$1 run
    : >"$work/start.ms"
    for run in $(seq "$runs"); do
        printf '1\r\n2\r\n166.386\r\n1\r\n1\r\n%s\r\n' "$picture" >"$work/settings/Vumoc.ini"
        launch morvane "$calculator_title" 120 "$program"
        finish "$launched_pid" "$launched_timer"
        echo "$launched_ms" >>"$work/start.ms"
    done
    median <"$work/start.ms"
}

clean=$(start_ms "")
printf '%-22s %9s %9s %9s\n' file kB ms "+ms"
printf '%-22s %9s %9.1f %9s\n' "(no picture)" - "$clean" -
for file in "${files[@]}"; do
    ms=$(start_ms "$file")
    printf '%-22s %9d %9.1f %9.1f\n' "$(basename "$file")" $(($(stat -c %s "$file") / 1024)) "$ms" \
        "$(awk -v a="$ms" -v b="$clean" 'BEGIN {print a - b}')"
done
