#!/usr/bin/env bash
# Builds the Debian package from the build folder $1 and checks what it holds,
# its control fields, lintian's verdict and the desktop entry and AppStream data.
set -euo pipefail
build=$(cd "${1:?usage: package_test.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$build/shell/morvane" ] || fail "the program is not built: $build/shell/morvane"
[ -f "$build/CPackConfig.cmake" ] || fail "no CPack configuration in $build"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack"; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $out"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
expected=(./usr/bin/morvane
          ./usr/share/applications/morvane.desktop
          ./usr/share/metainfo/io.github.morvane.Morvane.metainfo.xml
          ./usr/share/icons/hicolor/scalable/apps/morvane.svg
          ./usr/share/doc/morvane/copyright
          ./usr/share/doc/morvane/changelog.gz
          ./usr/share/man/man1/morvane.1.gz
          ./usr/share/man/es/man1/morvane.1.gz)
for size in 16 22 24 32 48 64 128; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/morvane.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "missing from the package: $path"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morvane ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[ "$(field Maintainer)" = "Morvane developers <morvane@example.org>" ] || fail "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
for package in libqt6widgets6 fonts-liberation fonts-dejavu-core libuemf0; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends is '$(field Recommends)'"

dpkg-deb -x "$deb" "$out/root"
file "$out/root/usr/bin/morvane" | grep -q ', stripped' || fail "the binary is not stripped"

root_flag=()
[ "$(id -u)" -ne 0 ] || root_flag=(--allow-root)
lintian "${root_flag[@]}" --fail-on error "$deb" || fail "lintian reports errors"

# SingleMainWindow is a key of the entry format's version 1.5; validators older
# than 0.27 (Debian 12 has 0.26) call it unknown. That one complaint is let
# through there, nothing else.
grep -qx 'SingleMainWindow=true' "$source_dir/packaging/morvane.desktop" || fail "desktop entry: no SingleMainWindow=true"
validator=$(dpkg-query -W -f='${Version}' desktop-file-utils)
complaints=$(desktop-file-validate "$source_dir/packaging/morvane.desktop" 2>&1) || true
if dpkg --compare-versions "$validator" lt 0.27; then
    complaints=$(grep -v 'error: file contains key "SingleMainWindow" in group "Desktop Entry", but keys extending the format should start with "X-"$' <<<"$complaints") || true
fi
[ -z "$complaints" ] || { echo "$complaints" >&2; fail "desktop entry"; }
appstreamcli validate --no-net "$source_dir/packaging/io.github.morvane.Morvane.metainfo.xml" ||
    fail "AppStream data"
echo "package ok: $(basename "$deb")"
