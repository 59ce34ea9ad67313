#!/usr/bin/env bash
# Start-up time, memory and idle cost of morvane against a minimal Qt Widgets
# program (one QLabel), side by side under Xvfb with a tray host.
# Usage: bench/startup.sh BUILD_DIR [IDLE_SECONDS=60] [RUNS=7]
# Limits: start-up at most 1.3 x the minimal program's (median), resident
# memory at most 1.15 x, idle with the clock showing seconds at most 60 ms of
# CPU a minute and at most 3 wake-ups a second. Exits 1 past a limit.
# The instruction count of the start, steadier than its time: instructions.sh.
# BENCH_DISPLAYS="FIRST LAST" picks the X displays to try (default 61 69).
set -euo pipefail

build=${1:?usage: startup.sh BUILD_DIR [IDLE_SECONDS] [RUNS]}
idle_seconds=${2:-60}
runs=${3:-7}
program=$(cd "$build" && pwd)/shell/morvane
here=$(cd "$(dirname "$0")" && pwd)
. "$here/bench_session.sh"

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
switches() { # over every thread
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {print n}'
}
# A thread that sleeps until woken gives up the CPU of its own accord once a wake-up.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ {n += $2} END {print n}'
}

for file in minimal.ms morvane.ms minimal.rss morvane.rss minimal.cpu morvane.cpu; do : >"$work/$file"; done
for run in $(seq "$runs"); do
    for name in minimal morvane; do
        if [ $name = minimal ]; then
            launch minimal bench-minimal 20 "$work/minimal"
        else
            launch morvane "$calculator_title" 20 "$program"
        fi
        echo "$launched_ms" >>"$work/$name.ms"
        cpu_ms "$launched_pid" >>"$work/$name.cpu"
        sleep 2
        rss_kb "$launched_pid" >>"$work/$name.rss"
        finish "$launched_pid" "$launched_timer"
    done
    echo "run $run: minimal $(tail -1 "$work/minimal.ms") ms, morvane $(tail -1 "$work/morvane.ms") ms"
done

# Idle: both programs at once, from 2 s after their windows appeared.
launch minimal bench-minimal 20 "$work/minimal"
minimal_pid=$launched_pid minimal_timer=$launched_timer
launch morvane "$calculator_title" 20 "$program"
morvane_pid=$launched_pid morvane_timer=$launched_timer
sleep 2
cpu0_min=$(cpu_ms "$minimal_pid") cpu0_mor=$(cpu_ms "$morvane_pid")
cs0_min=$(switches "$minimal_pid") cs0_mor=$(switches "$morvane_pid")
wk0=$(wakeups "$morvane_pid")
sleep "$idle_seconds"
cpu1_min=$(cpu_ms "$minimal_pid") cpu1_mor=$(cpu_ms "$morvane_pid")
cs1_min=$(switches "$minimal_pid") cs1_mor=$(switches "$morvane_pid")
wk1=$(wakeups "$morvane_pid")
finish "$minimal_pid" "$minimal_timer"
finish "$morvane_pid" "$morvane_timer"

start_min=$(median <"$work/minimal.ms") start_mor=$(median <"$work/morvane.ms")
rss_min=$(median <"$work/minimal.rss") rss_mor=$(median <"$work/morvane.rss")
cpu_start_min=$(median <"$work/minimal.cpu") cpu_start_mor=$(median <"$work/morvane.cpu")
awk -v sm="$start_min" -v so="$start_mor" -v rm="$rss_min" -v ro="$rss_mor" \
    -v c0="$cpu0_min" -v c1="$cpu1_min" -v d0="$cpu0_mor" -v d1="$cpu1_mor" \
    -v s0="$cs0_min" -v s1="$cs1_min" -v t0="$cs0_mor" -v t1="$cs1_mor" -v w0="$wk0" -v w1="$wk1" \
    -v pm="$cpu_start_min" -v po="$cpu_start_mor" \
    -v idle="$idle_seconds" -v runs="$runs" '
function verdict(ok) { if (!ok) failed = 1; return ok ? "ok" : "OVER" }
BEGIN {
    cpu_min = c1 - c0; cpu_mor = d1 - d0
    per_minute = cpu_mor * 60 / idle
    printf "start-up (median of %d, ms): minimal %.1f, morvane %.1f, ratio %.2f (limit 1.30) %s\n", runs, sm, so, so / sm, verdict(so / sm <= 1.3)
    printf "CPU until mapped (median, ms): minimal %.1f, morvane %.1f, ratio %.2f\n", pm, po, po / pm
    printf "resident memory (median, kB): minimal %d, morvane %d, ratio %.2f (limit 1.15) %s\n", rm, ro, ro / rm, verdict(ro / rm <= 1.15)
    printf "idle %d s, CPU ms: minimal %.1f, morvane %.1f = %.1f ms a minute (limit 60) %s\n", idle, cpu_min, cpu_mor, per_minute, verdict(per_minute <= 60)
    printf "idle %d s, context switches: minimal %d, morvane %d\n", idle, s1 - s0, t1 - t0
    printf "idle %d s, morvane wake-ups: %d = %.2f a second (limit 3) %s\n", idle, w1 - w0, (w1 - w0) / idle, verdict((w1 - w0) / idle <= 3)
    exit failed
}'
