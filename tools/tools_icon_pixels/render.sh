#!/bin/sh
# Rewrites shell/tools_icon_pixels.inc from the drawing code, after a change to
# the tools picture: tools/tools_icon_pixels/render.sh BUILD_DIR
set -eu
build=${1:?usage: render.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target tools-icon-pixels
QT_QPA_PLATFORM=offscreen "$build/tools/tools_icon_pixels/tools-icon-pixels" >"$here/../../shell/tools_icon_pixels.inc"
