#!/usr/bin/env bash
# Installs a Morvane .deb on a fresh Debian 12 made with debootstrap, starts it
# there as a new user under a private X server with a tray host, and checks its
# window, tray icon, settings file, second start and metafile picture. As root.
#
# Usage: tools/check-fresh-install.sh PACKAGE.deb [WORK_FOLDER]
#   WORK_FOLDER: where the throw-away system is made (default: a new folder in
#   /var/tmp); it is removed afterwards unless MORVANE_KEEP_ROOT=1.
# Environment: MORVANE_MIRROR (default http://deb.debian.org/debian),
#   MORVANE_SECURITY_MIRROR (default http://deb.debian.org/debian-security,
#   empty for none), MORVANE_DISPLAY (default: the first free of :75 to :79),
#   MORVANE_SCREENSHOT (default ./morvane-fresh-install.png).
# Needs the network to the mirror and a few minutes, so it is no ctest test.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { printf '\n== [%3ds] %s\n' "$SECONDS" "$*"; }

[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap, chroot and mounts need it)"
deb=$(realpath -e "${1:?usage: check-fresh-install.sh PACKAGE.deb [WORK_FOLDER]}")
[ "$(dpkg-deb -f "$deb" Package 2>/dev/null)" = morvane ] || fail "$deb is not the morvane package"

# Everything mounted below lives in a private mount namespace: should this
# script be killed outright, the kernel drops the mounts with it and the host
# never keeps a stray /proc or X socket mount.
if [ -z "${MORVANE_FRESH_NAMESPACE:-}" ]; then
    command -v unshare >/dev/null || fail "unshare (util-linux) is missing"
    MORVANE_FRESH_NAMESPACE=1 exec unshare --mount --propagation private -- bash "$(realpath "$0")" "$@"
fi

# The private X server with its tray host, shared with the end-to-end tests.
. "$(dirname "$(realpath "$0")")/../tests/e2e/x_session.sh"

missing=()
for tool in debootstrap Xvfb trayer xdotool xdpyinfo xwininfo xwd convert; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] ||
    fail "missing tools: ${missing[*]} (apt-get install debootstrap xvfb trayer xdotool x11-utils x11-apps imagemagick)"

mirror=${MORVANE_MIRROR:-http://deb.debian.org/debian}
security_mirror=${MORVANE_SECURITY_MIRROR-http://deb.debian.org/debian-security}
display_choice=${MORVANE_DISPLAY:-}
screenshot=$(realpath -m "${MORVANE_SCREENSHOT:-morvane-fresh-install.png}")
title=$calculator_title
title_pattern='^ Morvane y Zevuvavidivaz 1\.2$'
# A metafile from the source tree, when this script runs from a checkout.
sample_metafile=$(dirname "$(realpath "$0")")/../fuzz/seeds/fuzz_pictures/shapes.emf

if [ -n "${2:-}" ]; then
    mkdir -p "$2"
    work=$(mktemp -d "$(realpath -e "$2")/morvane-fresh.XXXXXX")
else
    work=$(mktemp -d /var/tmp/morvane-fresh.XXXXXX)
fi
# /proc/self/mounts escapes blanks, and the safety check below compares paths.
case $work in *[[:space:]]*) rmdir "$work"; fail "the work folder must not contain blanks: $work" ;; esac
root=$work/root
logs=$work/logs
mkdir -p "$root" "$logs"

pids=()
# The mount namespace is this script's own, so whatever is mounted below the
# new system was mounted by this script or by debootstrap.
mounted_below_root() { awk -v r="$root" '$2 == r || index($2, r "/") == 1 {print $2}' /proc/self/mounts; }
cleanup() {
    local status=$? pid link i
    set +e
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    stop_x_session
    # Anything else still running inside the new system was started from here
    # (an apt helper, a second copy); end each one by its id.
    for link in /proc/[0-9]*/root; do
        [ "$(readlink "$link" 2>/dev/null)" = "$root" ] || continue
        pid=${link#/proc/}; pid=${pid%/root}
        kill -KILL "$pid" 2>/dev/null
    done
    # Deepest first.
    mounted_below_root | awk '{print length($0), $0}' | sort -rn | cut -d' ' -f2- |
        while read -r target; do umount "$target" || umount -l "$target"; done
    if [ -n "$(mounted_below_root)" ]; then
        echo "still mounted below $root, so it is left in place:" >&2
        mounted_below_root >&2
    elif [ "${MORVANE_KEEP_ROOT:-0}" = 1 ]; then
        echo "the system is kept in $root"
    else
        rm -rf --one-file-system "$work"
    fi
    [ "$status" -eq 0 ] || echo "check failed after ${SECONDS}s" >&2
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mount_in_root() { # type-or-bind source target [options]
    local kind=$1 source=$2 target=$root$3
    mkdir -p "$target"
    if [ "$kind" = bind ]; then
        mount --bind "$source" "$target"
    else
        mount -t "$kind" ${4:+-o "$4"} "$source" "$target"
    fi
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# The long steps run in the background so that an interrupt is handled at
# once instead of after them; cleanup then ends them.
run_logged() { # log command...
    local log=$1 pid status=0
    shift
    "$@" >"$log" 2>&1 &
    pid=$!
    pids+=("$pid")
    wait "$pid" || status=$?
    forget_pid "$pid"
    return "$status"
}
forget_pid() {
    local kept=() pid
    for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
    pids=("${kept[@]}")
}
show_log() { echo "--- $1" >&2; tail -n 40 "$1" >&2; }

step "debootstrap bookworm (minbase) from $mirror into $root"
run_logged "$logs/debootstrap.log" debootstrap --variant=minbase bookworm "$root" "$mirror" ||
    { show_log "$logs/debootstrap.log"; fail "debootstrap"; }
{
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    [ -z "$security_mirror" ] || echo "deb $security_mirror bookworm-security main"
} >"$root/etc/apt/sources.list"
# No services are to start inside the throw-away system.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

mount_in_root proc proc /proc
mount_in_root devpts devpts /dev/pts newinstance,ptmxmode=0666,mode=620
mount_in_root tmpfs tmpfs /dev/shm mode=1777
in_root dpkg-query -W -f '${Package}\n' | sort >"$logs/packages-before.txt"

step "apt-get install $(basename "$deb") (dependencies only, no recommends)"
# In /tmp, so apt's unprivileged download user can read it.
install -m 644 "$deb" "$root/tmp/$(basename "$deb")"
run_logged "$logs/apt.log" in_root sh -c \
    "apt-get update -q && apt-get install -y -q --no-install-recommends '/tmp/$(basename "$deb")'" ||
    { show_log "$logs/apt.log"; fail "the package did not install"; }
grep -E '^(W|E): ' "$logs/apt.log" >&2 || true
in_root dpkg-query -W -f '${Package}\n' | sort >"$logs/packages-after.txt"
mapfile -t new_packages < <(comm -13 "$logs/packages-before.txt" "$logs/packages-after.txt")
[ "$(in_root dpkg-query -W -f '${Status}' morvane)" = "install ok installed" ] || fail "morvane is not installed"
installed_kb=$(in_root dpkg-query -W -f '${Installed-Size}\n' "${new_packages[@]}" | awk '{s += $1} END {print s}')
echo "installed ${#new_packages[@]} packages, $((installed_kb / 1024)) MiB:"
echo "${new_packages[*]}" | fold -s -w 100
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

# The X platform plugin is loaded at run time, so ldd of the program alone
# would not show what it lacks.
xcb_plugin=$(in_root dpkg-query -S '*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null | sed 's/^.*: //; q' || true)
[ -n "$xcb_plugin" ] || fail "no Qt X platform plugin (libqxcb.so) came with the package's dependencies"
for file in /usr/bin/morvane "$xcb_plugin"; do
    [ -e "$root$file" ] || fail "$file is not in the new system"
    if in_root ldd "$file" | grep 'not found'; then
        fail "$file lacks libraries in the new system"
    fi
done
# Metafiles are checked by libuemf, which the program opens only when it meets one.
in_root sh -c 'ldconfig -p | grep -q "libuemf\.so\.0 "' ||
    fail "libuemf.so.0, opened for metafile pictures, is not in the new system"
echo "no library missing for the program, its X platform plugin or its metafile checks"

step "X server with a tray host, on the host; a new user 'tester' inside"
first=75 last=79
[ -n "$display_choice" ] && first=${display_choice#:} last=${display_choice#:}
start_x_session "$first" "$last" --edge bottom --align right --widthtype pixel --width 120 --height 28 \
    --transparent false --tint 0xd4d0c8 || fail "no free X display from :$first to :$last; choose one with MORVANE_DISPLAY"
display=$DISPLAY
echo "X server on $display"
# The program inside reaches the server through its socket, shared read-only.
mount_in_root bind /tmp/.X11-unix /tmp/.X11-unix
mount -o remount,bind,ro "$root/tmp/.X11-unix"

in_root useradd -m -s /bin/bash tester
uid=$(in_root id -u tester)
# A login session would have its runtime folder; the single-copy guard keeps
# its lock and socket there.
install -d -m 700 -o "$uid" -g "$(in_root id -g tester)" "$root/run/user/$uid"
sleep 1

# Sets `start_command` to a start of the program inside as tester in a folder of its
# home, in a clean login-like environment with any extra variables given. The
# command is run directly (not through a function) so that $! is the program.
tester_start() { # folder [VARIABLE=value...]
    local folder=$1
    shift
    start_command=(chroot "$root" setpriv --reuid=tester --regid=tester --init-groups
        env -i HOME=/home/tester USER=tester LOGNAME=tester SHELL=/bin/bash
        PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$display" XDG_RUNTIME_DIR="/run/user/$uid"
        "$@" sh -c 'cd "$HOME/$0" && exec morvane' "$folder")
}
calculator_windows() { DISPLAY=$display xdotool search --name "$title_pattern" 2>/dev/null || true; }
wait_for_calculator() { # program id; sets `calculator` to the window's id
    for _ in $(seq 200); do
        calculator=$(DISPLAY=$display xdotool search --onlyvisible --name "$title_pattern" 2>/dev/null | head -n 1 || true)
        [ -n "$calculator" ] && return 0
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
stop_program() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    forget_pid "$1"
    # The server drops the windows of a client that ended a moment later; the
    # next start must not be taken for one whose window is already there.
    for _ in $(seq 50); do
        [ -z "$(calculator_windows)" ] && return 0
        sleep 0.1
    done
    fail "the calculator window stayed after its program ended"
}
# The settings file a first start writes: six lines with CR LF, the rate with
# the locale's decimal separator.
check_settings() { # file separator
    local file=$root/home/tester/$1 expected
    expected=$(printf '1\r\n2\r\n166%s386\r\n1\r\n1\r\n\r\n' "$2" | od -An -c)
    [ -f "$file" ] || fail "no settings file at /home/tester/$1"
    [ "$(stat -c %u "$file")" = "$uid" ] || fail "/home/tester/$1 is not the user's"
    [ "$(od -An -c "$file")" = "$expected" ] || { od -c "$file" >&2; fail "/home/tester/$1 has other bytes than the defaults"; }
    echo "/home/tester/$1 holds the defaults ($(stat -c %s "$file") bytes, rate 166$2""386)"
}

step "first start as tester in its home folder (no locale set)"
started=$(date +%s%N)
tester_start .
"${start_command[@]}" >"$logs/morvane.log" 2>&1 &
program=$!
pids+=("$program")
wait_for_calculator "$program" || { show_log "$logs/morvane.log"; fail "the window '$title' did not appear"; }
echo "the window '$title' is on screen $(( ($(date +%s%N) - started) / 1000000 )) ms after the start"
sleep 1.5 # let the clock and the picture paint
xwd -root -silent -display "$display" | convert xwd:- "png:$screenshot"
colours=$(convert "$screenshot" -format '%k' info:)
[ "$colours" -gt 16 ] || fail "the screenshot is nearly blank ($colours colours)"
echo "screenshot: $screenshot ($colours colours)"
# trayer's panel window (instance name "panel") holds the embedded icons.
tray_icon=no
for panel in $(DISPLAY=$display xdotool search --classname '^panel$' 2>/dev/null || true); do
    xwininfo -display "$display" -tree -id "$panel" | grep -q '("morvane" ' && tray_icon=yes
done
[ "$tray_icon" = yes ] || fail "no tray icon of morvane in the tray host"
echo "the tray icon sits in the tray host"
check_settings Vumoc.ini .
# The inside of the picture panel (its frame is at 294, 372 in the window, 177 x 166).
picture_crop() { xwd -silent -display "$display" -id "$calculator" | convert xwd:- -crop 160x150+302+380 +repage "png:$1"; }
picture_crop "$logs/builtin-picture.png"

step "a second start hands over to the running copy and ends"
"${start_command[@]}" >"$logs/second.log" 2>&1 &
second=$!
pids+=("$second")
for _ in $(seq 100); do
    kill -0 "$second" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$second" 2>/dev/null && { stop_program "$second"; fail "the second start still runs after 10s"; }
forget_pid "$second"
second_status=0
wait "$second" || second_status=$?
[ "$second_status" -eq 0 ] || { show_log "$logs/second.log"; fail "the second start ended with status $second_status"; }
[ "$(calculator_windows | wc -l)" -eq 1 ] || fail "a second calculator window opened"
kill -0 "$program" 2>/dev/null || fail "the first copy ended"
echo "ended at once; one calculator window"
stop_program "$program"

step "a start in a Spanish session (LANG=es_ES.UTF-8) in a new folder"
in_root setpriv --reuid=tester --regid=tester --init-groups mkdir /home/tester/es
tester_start es LANG=es_ES.UTF-8
"${start_command[@]}" >"$logs/morvane-es.log" 2>&1 &
program=$!
pids+=("$program")
wait_for_calculator "$program" || { show_log "$logs/morvane-es.log"; fail "no window in the Spanish session"; }
check_settings es/Vumoc.ini ,
stop_program "$program"
if [ -f "$sample_metafile" ]; then
    step "a start with a metafile picture (libuemf is opened only then)"
    in_root setpriv --reuid=tester --regid=tester --init-groups mkdir /home/tester/emf
    install -m 644 -o "$uid" "$sample_metafile" "$root/home/tester/emf/shapes.emf"
    printf '1\r\n2\r\n166.386\r\n1\r\n1\r\n/home/tester/emf/shapes.emf\r\n' >"$root/home/tester/emf/Vumoc.ini"
    chown "$uid" "$root/home/tester/emf/Vumoc.ini"
    tester_start emf
    "${start_command[@]}" >"$logs/morvane-emf.log" 2>&1 &
    program=$!
    pids+=("$program")
    wait_for_calculator "$program" || { show_log "$logs/morvane-emf.log"; fail "no window with the metafile picture"; }
    sleep 1
    grep -q 'libuemf\.so\.0' "/proc/$program/maps" || fail "the program did not open libuemf for the metafile"
    picture_crop "$logs/metafile-picture.png"
    differing=$(compare -metric AE "$logs/builtin-picture.png" "$logs/metafile-picture.png" null: 2>&1 || true)
    [ "${differing%% *}" -gt 1000 ] 2>/dev/null || fail "the picture panel still shows the built-in picture ($differing pixels differ)"
    echo "libuemf is loaded and the panel shows the metafile ($differing of 24000 pixels differ from the built-in picture)"
    stop_program "$program"
else
    echo "(no sample metafile at $sample_metafile: the metafile start is skipped)"
fi
for log in "$logs"/morvane*.log; do
    [ ! -s "$log" ] || { echo "the program printed ($(basename "$log")):"; cat "$log"; }
done

if command -v lintian >/dev/null; then
    step "lintian (for information)"
    lintian --allow-root --display-info "$deb" || echo "lintian reported errors" >&2
fi

step "all checks passed in ${SECONDS}s"
