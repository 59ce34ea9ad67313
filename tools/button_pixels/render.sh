#!/bin/sh
# Rewrites calculator/button_picture_pixels.inc from the drawing code, after a
# change to a button picture: tools/button_pixels/render.sh BUILD_DIR
set -eu
build=${1:?usage: render.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target button-pixels
QT_QPA_PLATFORM=offscreen "$build/tools/button_pixels/button-pixels" >"$here/../../calculator/button_picture_pixels.inc"
