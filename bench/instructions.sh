#!/usr/bin/env bash
# Start-up cost in user-space instructions: morvane against a minimal Qt
# Widgets program (one QLabel), under Xvfb with a tray host. Instructions
# barely move between runs, unlike the wall clock on a shared machine.
# Usage: bench/instructions.sh BUILD_DIR [RUNS=3]
# Counts from exec to 1.5 s later with `perf stat -e instructions:u`; where the
# CPU's counters are not available (most virtual machines), valgrind's
# callgrind counts instead, from exec until the program has been idle for
# 1.5 s after its window appeared (valgrind runs it some 50 x slower, so a
# fixed time would cut it off part way). Prints the medians and their ratio;
# exits 1 when the ratio is over 1.45.
# BENCH_DISPLAYS="FIRST LAST" picks the X displays to try (default 61 69);
# BENCH_TOOL=perf|callgrind forces the counter; BENCH_KEEP=DIR keeps the
# callgrind profiles there (callgrind_annotate reads them).
set -euo pipefail

build=${1:?usage: instructions.sh BUILD_DIR [RUNS]}
runs=${2:-3}
limit=1.45
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)

. "$here/bench_session.sh"

perf_counts() { # true when perf can count user-space instructions here
    perf stat -x, -e instructions:u -o "$work/probe" true >/dev/null 2>&1 &&
        grep -Eq '^[0-9]+,' "$work/probe"
}
tool=${BENCH_TOOL:-}
if [ -z "$tool" ]; then
    if command -v perf >/dev/null && perf_counts; then tool=perf; else tool=callgrind; fi
fi
case $tool in
perf) ;;
callgrind) command -v valgrind >/dev/null || { echo "neither perf counters nor valgrind here" >&2; exit 2; } ;;
*) echo "BENCH_TOOL is perf or callgrind" >&2; exit 2 ;;
esac

# count_perf NAME COMMAND...: user-space instructions of COMMAND's first 1.5 s.
count_perf() {
    local name=$1
    shift
    (cd "$work/settings" && perf stat -x, -e instructions:u --timeout 1500 -o "$work/$name.perf" -- "$@" \
        >/dev/null 2>&1) || true
    awk -F, '/instructions/ {print $1; exit}' "$work/$name.perf" | grep -E '^[0-9]+$' ||
        { echo "$name: perf counted nothing" >&2; cat "$work/$name.perf" >&2; exit 2; }
}

# count_callgrind NAME TITLE COMMAND...: instructions of the main process from
# exec until it has been idle 1.5 s after its window titled TITLE was mapped.
count_callgrind() {
    local name=$1 title=$2
    shift 2
    local out=$work/$name.timer log=$work/$name.vg
    : >"$out"
    (cd "$work/settings" && exec "$work/map_timer" "$title" 120 valgrind --tool=callgrind \
        --log-file="$log" --callgrind-out-file="$work/$name.%p.cg" "$@" >"$out") &
    local timer=$!
    wait_until 130 grep -q . "$out" || { echo "$name: no answer" >&2; exit 2; }
    local pid ms
    read -r pid ms <"$out"
    running+=("$pid")
    [ "$ms" != "-1.0" ] || { echo "$name: no window within 120 s" >&2; exit 2; }
    wait_idle "$pid"
    sleep 1.5
    kill -TERM "$pid"
    wait "$timer" 2>/dev/null || true
    # Only the main process: a forked child's profile repeats its parent's counts.
    awk -v pid="$pid" '$0 ~ "^==" pid "== Collected :" {print $NF; exit}' "$log" | grep -E '^[0-9]+$' ||
        { echo "$name: callgrind counted nothing" >&2; cat "$log" >&2; exit 2; }
    if [ -n "${BENCH_KEEP:-}" ]; then
        mkdir -p "$BENCH_KEEP"
        cp "$work/$name.$pid.cg" "$BENCH_KEEP/$name.$pid.cg"
    fi
}

: >"$work/minimal.counts"
: >"$work/morvane.counts"
for run in $(seq "$runs"); do
    if [ "$tool" = perf ]; then
        count_perf minimal "$work/minimal" >>"$work/minimal.counts"
        count_perf morvane "$program" >>"$work/morvane.counts"
    else
        count_callgrind minimal bench-minimal "$work/minimal" >>"$work/minimal.counts"
        count_callgrind morvane "$calculator_title" "$program" >>"$work/morvane.counts"
    fi
    echo "run $run ($tool): minimal $(tail -1 "$work/minimal.counts"), morvane $(tail -1 "$work/morvane.counts")"
done

awk -v m="$(median <"$work/minimal.counts")" -v p="$(median <"$work/morvane.counts")" \
    -v runs="$runs" -v tool="$tool" -v limit="$limit" 'BEGIN {
    ok = p / m <= limit
    printf "instructions (%s, median of %d): minimal %.1f M, morvane %.1f M, ratio %.2f (limit %.2f) %s\n",
        tool, runs, m / 1e6, p / 1e6, p / m, limit, ok ? "ok" : "OVER"
    exit !ok
}'
