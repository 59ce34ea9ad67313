# Sourced by the benchmarks after they set `program` and `here`: a work folder
# removed at exit, the map timer and the one-label Qt program built into it, and
# the session both programs start in (Xvfb with a tray host, runtime directory
# on tmpfs, no D-Bus, the usual settings with the clock showing seconds).
# Processes put in `running` are ended at exit. BENCH_DISPLAYS="FIRST LAST"
# picks the X displays to try (default 61 69).

. "$here/../tests/e2e/x_session.sh"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

work=$(mktemp -d)
runtime=
running=()
cleanup() {
    local pid
    for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done
    stop_x_session
    rm -rf "$work" "$runtime"
}
trap cleanup EXIT

cc -O2 -o "$work/map_timer" "$here/map_timer.c" -lX11
g++ -O2 -fPIC -std=c++17 -o "$work/minimal" "$here/minimal.cpp" $(pkg-config --cflags --libs Qt6Widgets)

# A desktop session's runtime directory is a tmpfs (/run/user/UID); the lock
# file is synced on creation, which costs milliseconds on a disk.
runtime=$(mktemp -d /dev/shm/morvane-bench.XXXXXX)
chmod 700 "$runtime"
mkdir "$work/home" "$work/settings"
export XDG_RUNTIME_DIR=$runtime HOME=$work/home LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
printf '1\r\n2\r\n166.386\r\n1\r\n1\r\n\r\n' >"$work/settings/Vumoc.ini"
# shellcheck disable=SC2086 # two numbers, split on purpose
start_x_session ${BENCH_DISPLAYS:-61 69}

# launch NAME TITLE SECONDS COMMAND...: starts COMMAND in the settings folder
# and waits up to SECONDS for its window titled TITLE; sets launched_pid,
# launched_ms and launched_timer (the map_timer, parent of it). A window that
# never comes ends the benchmark.
launch() {
    local name=$1 title=$2 seconds=$3
    shift 3
    local out=$work/$name.timer
    : >"$out"
    (cd "$work/settings" && exec "$work/map_timer" "$title" "$seconds" "$@" >"$out") &
    launched_timer=$!
    wait_until $((seconds + 5)) grep -q . "$out" || { echo "$name: no answer" >&2; exit 2; }
    read -r launched_pid launched_ms <"$out"
    running+=("$launched_pid")
    [ "$launched_ms" != "-1.0" ] || { echo "$name: no window within $seconds s" >&2; exit 2; }
}

finish() { # PID TIMER
    kill "$1" 2>/dev/null || true
    wait "$2" 2>/dev/null || true
}

# cpu_ms PID: the CPU time all of PID's threads have used so far, in ms:
# steadier than the wall clock on a busy machine.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.1f\n", ns / 1e6}'; }

# wait_idle PID: returns once PID has used under 5 % of a core for a quarter
# of a second.
wait_idle() {
    local before after
    before=$(cpu_ms "$1")
    while sleep 0.25; after=$(cpu_ms "$1"); awk -v a="$after" -v b="$before" 'BEGIN {exit !(a - b > 12.5)}'; do
        before=$after
    done
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
