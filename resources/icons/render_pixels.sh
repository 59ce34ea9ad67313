#!/bin/sh
# Writes morvane_icon_pixels.inc, the program icon's pixels compiled into the
# program, from the committed PNGs (run it after render_pngs.sh). Needs g++ and
# qt6-base-dev.
set -eu
cd "$(dirname "$0")"
tool=$(mktemp)
trap 'rm -f "$tool"' EXIT
# shellcheck disable=SC2046 # the flags are words on purpose
g++ -O1 -fPIC -std=c++17 -o "$tool" png_to_pixels.cpp $(pkg-config --cflags --libs Qt6Gui)
args=
for size in 16 22 24 32 48; do
    args="$args $size=hicolor/${size}x${size}/apps/morvane.png"
done
# shellcheck disable=SC2086
"$tool" $args >morvane_icon_pixels.inc
