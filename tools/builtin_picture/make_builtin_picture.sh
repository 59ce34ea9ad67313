#!/bin/sh
# Regenerates pictures/resources/builtin_picture.bmp (8-bit indexed BMP).
set -e
here=$(dirname "$0")
python3 "$here/make_builtin_picture.py" >/tmp/builtin_picture.ppm
convert /tmp/builtin_picture.ppm -dither FloydSteinberg -colors 256 -type Palette -compress None \
    BMP3:"$here/../../pictures/resources/builtin_picture.bmp"
rm -f /tmp/builtin_picture.ppm
