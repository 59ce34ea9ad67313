#!/bin/sh
# Rewrites the compiled-in pixels after a change to a button picture, to the
# tools picture, to the program icon's PNGs or to the built-in picture's BMP:
# tools/compiled_pixels/render.sh BUILD_DIR
set -eu
build=${1:?usage: render.sh BUILD_DIR}
top=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$build" --target compiled-pixels
tool="$build/tools/compiled_pixels/compiled-pixels"
export QT_QPA_PLATFORM=offscreen
"$tool" buttons >"$top/calculator/button_picture_pixels.inc"
"$tool" tools-icon >"$top/shell/tools_icon_pixels.inc"
icons=
for size in 16 22 24 32 48; do
    icons="$icons $size=$top/resources/icons/hicolor/${size}x${size}/apps/morvane.png"
done
# shellcheck disable=SC2086 # one word a picture
"$tool" icon $icons >"$top/resources/icons/morvane_icon_pixels.inc"
"$tool" builtin-picture "$top/pictures/resources/builtin_picture.bmp" >"$top/pictures/builtin_picture_pixels.inc"
