#!/bin/sh
# Rebuilds the metafile corpus in files/ from the drawings in drawings/:
#   <name>.png           the drawing rendered straight from SVG (the reference)
#   <name>.inkscape.emf  and .wmf, exported by Inkscape
#   <name>.office.emf    and .wmf, exported by LibreOffice Draw
# Needs Debian's inkscape, libreoffice-draw and librsvg2-bin (and the fonts
# the drawings name: fonts-liberation, fonts-dejavu-core).
# Run from anywhere; the outputs are committed, so run it only after editing
# a drawing, and keep each file small.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$here/files
size=200
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Inkscape writes a gradient as one flat colour unless told to cut it into a
# series of polygons, as the office suite does; its other settings stay as
# they come. A profile of its own keeps the user's settings out.
mkdir -p "$work/inkscape"
cat >"$work/inkscape/preferences.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<inkscape xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
          xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" version="1">
  <group id="extensions" org.inkscape.output.emf.FixPPTGrad2Polys="true"
         org.inkscape.output.wmf.FixPPTGrad2Polys="true"/>
</inkscape>
XML

for svg in "$here"/drawings/*.svg; do
    name=$(basename "$svg" .svg)
    rsvg-convert --width=$size --height=$size --format=png --output="$out/$name.png" "$svg"
    for kind in emf wmf; do
        INKSCAPE_PROFILE_DIR="$work/inkscape" inkscape --export-type=$kind --export-filename="$out/$name.inkscape.$kind" "$svg" 2>/dev/null
        # Likewise a profile of its own for the office suite.
        soffice -env:UserInstallation=file://"$work"/profile --headless \
            --convert-to $kind --outdir "$work" "$svg" >/dev/null 2>&1
        mv "$work/$name.$kind" "$out/$name.office.$kind"
    done
done
ls -l "$out"
