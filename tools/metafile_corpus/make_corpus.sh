#!/bin/sh
# Rebuilds the metafile corpus in files/ from the drawings in drawings/:
#   <name>.png           the drawing rendered straight from SVG (the reference)
#   <name>.inkscape.emf  and .wmf, exported by Inkscape
#   <name>.office.emf    and .wmf, exported by LibreOffice Draw
#   <name>.office.png    the part of the drawing those two show (see below)
#   <file>.png           for some metafiles, what their records can show
#                        (see README.md): Inkscape's rendering of the file,
#                        or the office part of the drawing without opacity
# Needs Debian's inkscape, libreoffice-draw, librsvg2-bin and imagemagick
# (and the fonts the drawings name: fonts-liberation, fonts-dejavu-core).
# Run from anywhere; the outputs are committed, so run it only after editing
# a drawing, and keep each file small.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$here/files
size=200
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Inkscape with its settings as they come: a profile of its own keeps the
# user's settings out. (It writes a gradient as one flat colour; its option
# to cut gradients into polygons writes slivers near the origin instead.)
mkdir -p "$work/inkscape"

office() { # format svg: LibreOffice Draw's export of svg into $work
    soffice -env:UserInstallation=file://"$work"/profile --headless \
        --convert-to "$1" --outdir "$work" "$2" >/dev/null 2>&1
}

# LibreOffice's metafiles show less than the page: their frame, in
# hundredths of a millimetre, is a little smaller than the page and centred
# on it, so a strip along each side is cut off (how wide depends on the
# drawing). The drawing itself keeps its size, 96 pixels to the inch. The
# office reference is the part of the drawing the frame holds: prints its
# left edge and width in the drawing's pixels and its size in pixels.
office_view() { # emf
    python3 - "$1" $size <<'PY'
import struct, sys
data, size = open(sys.argv[1], 'rb').read(), int(sys.argv[2])
left, _, right, _ = struct.unpack_from('<4i', data, 24)
units_per_pixel = 2540 / 96
frame = (right - left) / units_per_pixel
print('%.3f %.3f %d' % ((size - frame) / 2, frame, round(frame)))
PY
}

# The SVG renderer smooths every enlarged bitmap, image-rendering or not,
# while the exporters ask for them unsmoothed (stretch mode COLORONCOLOR,
# even for the bitmap the drawing smooths): writes svg with each embedded
# PNG enlarged ten times, pixel for pixel, so that it shows unsmoothed.
unsmoothed() { # svg
    python3 - "$1" <<'PY'
import base64, re, subprocess, sys
def enlarge(match):
    png = base64.b64decode(match.group(1))
    big = subprocess.run(['convert', 'png:-', '-filter', 'point', '-resize', '1000%', '-strip', 'png:-'],
                         input=png, stdout=subprocess.PIPE, check=True).stdout
    return 'data:image/png;base64,' + base64.b64encode(big).decode()
sys.stdout.write(re.sub(r'data:image/png;base64,([A-Za-z0-9+/=]+)', enlarge, open(sys.argv[1]).read()))
PY
}

for svg in "$here"/drawings/*.svg; do
    name=$(basename "$svg" .svg)
    rsvg-convert --width=$size --height=$size --format=png --output="$out/$name.png" "$svg"
    for kind in emf wmf; do
        INKSCAPE_PROFILE_DIR="$work/inkscape" inkscape --export-type=$kind --export-filename="$out/$name.inkscape.$kind" "$svg" 2>/dev/null
        # Likewise a profile of its own for the office suite.
        office $kind "$svg"
        mv "$work/$name.$kind" "$out/$name.office.$kind"
    done
    set -- $(office_view "$out/$name.office.emf")
    sed "0,/viewBox=\"0 0 $size $size\"/s//viewBox=\"$1 $1 $2 $2\"/" "$svg" >"$work/cropped.svg"
    rsvg-convert --width="$3" --height="$3" --format=png --output="$out/$name.office.png" "$work/cropped.svg"
    # LibreOffice keeps a fill's opacity only in the EMF+ records, which a
    # player of the plain records skips: the same part, every fill opaque.
    if grep -q 'opacity=' "$svg"; then
        sed 's/ \(fill-\|stroke-\)\?opacity="[^"]*"//g' "$work/cropped.svg" >"$work/opaque.svg"
        for kind in emf wmf; do
            rsvg-convert --width="$3" --height="$3" --format=png --output="$out/$name.office.$kind.png" \
                "$work/opaque.svg"
        done
    fi
    # Every file of the bitmaps drawing asks its bitmaps unsmoothed.
    if [ "$name" = bitmaps ]; then
        unsmoothed "$svg" >"$work/unsmoothed.svg"
        unsmoothed "$work/cropped.svg" >"$work/unsmoothed-cropped.svg"
        for kind in emf wmf; do
            rsvg-convert --width=$size --height=$size --format=png --output="$out/$name.inkscape.$kind.png" \
                "$work/unsmoothed.svg"
            rsvg-convert --width="$3" --height="$3" --format=png --output="$out/$name.office.$kind.png" \
                "$work/unsmoothed-cropped.svg"
        done
    fi
done
# Inkscape's metafiles lose gradients, opacity and (in WMF) clip paths
# beyond what any player can bring back: where they do, the fair reference
# is another player's rendering of the metafile itself, Inkscape's import,
# at the same size.
player_references="gradients.inkscape.emf gradients.inkscape.wmf scene.inkscape.emf
    scene.inkscape.wmf clipping.inkscape.emf clipping.inkscape.wmf"
for file in $player_references; do
    INKSCAPE_PROFILE_DIR="$work/inkscape" inkscape --export-type=png --export-filename="$out/$file.png" \
        "$out/$file" 2>/dev/null
done
ls -l "$out"
