#!/usr/bin/env bash
# tools/chroot-test.sh RELEASE
# Runs ./dev test in a fresh Debian RELEASE chroot (e.g. trixie), first as
# root, who installs the packages as a new user would, then once more as an
# ordinary user. Needs root, debootstrap and Debian's mirror. RELEASE may be a
# codename, testing or sid; MORVANE_CI_ALLOW_EXPIRED=1 takes a mirror whose
# Release file has expired (a snapshot of testing).
#
# The base system made by debootstrap and the downloaded packages are kept in
# MORVANE_CI_CACHE (default /var/cache/morvane-ci), outside the clone, so a
# second run only unpacks them; each run still starts from a new tree and
# installs the test packages itself. The chroot lives in a private mount and
# process namespace: when the script ends, its processes are gone and nothing
# stays mounted.
set -euo pipefail

release=${1:?usage: tools/chroot-test.sh RELEASE}
mirror=${MORVANE_CI_MIRROR:-http://deb.debian.org/debian}
cache=${MORVANE_CI_CACHE:-/var/cache/morvane-ci}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

fail() {
    echo "chroot-test: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mounts)"
command -v debootstrap >/dev/null || fail "needs debootstrap (apt-get install debootstrap)"
command -v unshare >/dev/null || fail "needs unshare (util-linux)"

mirror_unreachable() {
    fail "cannot reach Debian's mirror $mirror for $release (set MORVANE_CI_MIRROR to another one)"
}

# Asks the mirror for the release's Release file before anything is unpacked;
# bash's /dev/tcp needs no extra tool on the host. Behind a proxy, or for a
# mirror that is not plain http, debootstrap and apt report it themselves.
check_mirror() {
    local rest=${mirror#http://} host path
    [ "$rest" != "$mirror" ] && [ -z "${http_proxy:-}" ] || return 0
    host=${rest%%/*}
    path=/${rest#*/}
    [ "$host" != "$rest" ] || path=/
    local port=80
    case $host in *:*) port=${host##*:} host=${host%%:*} ;; esac
    timeout 30 bash -c '
        exec 3<>/dev/tcp/$0/$1 || exit 1
        printf "HEAD %s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n" "$2" "$0" >&3
        head -n 1 <&3
    ' "$host" "$port" "${path%/}/dists/$release/Release" >"$cache/mirror-answer" 2>/dev/null || mirror_unreachable
    grep -q "^HTTP/[0-9.]* [23][0-9][0-9] " "$cache/mirror-answer" ||
        fail "the mirror $mirror answered \"$(tr -d '\r' <"$cache/mirror-answer")\" for dists/$release/Release"
}

# debootstrap knows suites by their scripts; one it has no script for (a
# newer testing) is built like sid.
debootstrap_script() {
    if [ -e "/usr/share/debootstrap/scripts/$release" ]; then
        echo "/usr/share/debootstrap/scripts/$release"
    else
        echo /usr/share/debootstrap/scripts/sid
    fi
}

mkdir -p "$cache/debs-$release" "$cache/apt-$release/partial"
check_mirror
base=$cache/$release-base.tar
if [ ! -s "$base" ]; then
    echo "== debootstrap $release (kept in $base)"
    staging=$(mktemp -d "$cache/staging.XXXXXX")
    trap 'rm -rf "$staging"' EXIT
    debootstrap --variant=minbase --cache-dir="$cache/debs-$release" \
        "$release" "$staging" "$mirror" "$(debootstrap_script)" >"$cache/debootstrap-$release.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap-$release.log"; fail "debootstrap $release failed (log: $cache/debootstrap-$release.log)"; }
    tar -C "$staging" -cf "$base.partial" .
    mv "$base.partial" "$base"
    rm -rf "$staging"
    trap - EXIT
fi

root=$(mktemp -d "${TMPDIR:-/var/tmp}/morvane-$release.XXXXXX")
trap 'rm -rf --one-file-system "$root"' EXIT
tar -C "$root" -xf "$base"
# mktemp's folder is the chroot's /, which the system's own users (apt's
# _apt, man-db's man) must be able to enter.
chmod 755 "$root"
echo "deb $mirror $release main" >"$root/etc/apt/sources.list"
# A testing Release file is valid for a week; a snapshot of the archive, or a
# mirror that stopped following it, serves one that has run out.
[ "${MORVANE_CI_ALLOW_EXPIRED:-0}" != 1 ] ||
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/90morvane-expired-release"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# The clone's own files (tracked and new), without its build folders.
mkdir -p "$root/src"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && tar --null -T - -cf -) | tar -C "$root/src" -xf -

# Inside the chroot: the mirror first (a clear message when it cannot be
# reached) and the packages, then the README's test command as root and as a
# new user without the network: X servers and buses listen on abstract unix
# sockets, which belong to the network namespace, so a test's client could
# otherwise reach another X server of the host on the same display number.
cat >"$root/chroot-test" <<'EOF'
#!/bin/bash
set -euo pipefail
export MORVANE_CHROOT_TEST=0 # no chroot within the chroot
apt-get update -q >/tmp/apt-update.log 2>&1 && ! grep -Eq '^(E:|W: Failed to fetch|W: Some index files)' /tmp/apt-update.log || {
    cat /tmp/apt-update.log
    if grep -q 'is expired' /tmp/apt-update.log; then
        echo "chroot-test: the mirror's Release file has expired (a stale mirror or snapshot, or a wrong clock);" \
            "MORVANE_CI_ALLOW_EXPIRED=1 uses it anyway" >&2
        exit 4
    fi
    echo "chroot-test: cannot reach Debian's mirror from the chroot" >&2
    exit 3
}
grep -q '^ID=debian' /etc/os-release
cd /src
./dev packages
echo "== $(. /etc/os-release; echo "$PRETTY_NAME"): ./dev test as root"
unshare --net ./dev test
echo "== ./dev test as an ordinary user"
useradd --create-home --shell /bin/bash tester
chown -R tester: /src
unshare --net su tester -c 'cd /src && MORVANE_CHROOT_TEST=0 ./dev test'
EOF
chmod +x "$root/chroot-test"

status=0
unshare --mount --propagation private --pid --fork --kill-child -- bash -euc '
    root=$1 apt=$2
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    mount --bind "$apt" "$root/var/cache/apt/archives"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb LANG=C.UTF-8 \
        ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} /chroot-test
' _ "$root" "$cache/apt-$release" || status=$?
[ "$status" -ne 3 ] || mirror_unreachable
[ "$status" -ne 0 ] || echo "chroot-test: every test passed on $release ($SECONDS s)"
exit "$status"
