#!/bin/sh
# Renders the committed PNGs from morvane.svg (needs rsvg-convert, librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" morvane.svg -o "hicolor/${size}x${size}/apps/morvane.png"
done
