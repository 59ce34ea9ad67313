#!/bin/bash
# Draws the dialogs' pictures with ImageMagick; run from this folder to
# regenerate them. The results are committed, so the build needs none of this.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf

# Hand end point of frame $1 of $2 around centre ($3,$4) with length $5.
hand() {
    awk -v f="$1" -v n="$2" -v cx="$3" -v cy="$4" -v r="$5" 'BEGIN {
        a = 6.283185307 * f / n
        printf "%.1f,%.1f", cx + r * sin(a), cy - r * cos(a) }'
}

# A clock face whose hand goes round once in 12 frames.
frames=()
for f in $(seq 0 11); do
    out=$(mktemp --suffix=.png)
    convert -size 32x32 xc:none \
        -fill '#fff8d0' -stroke navy -strokewidth 2 -draw 'circle 16,16 16,2' \
        -stroke navy -strokewidth 1 \
        -draw 'line 16,4 16,6' -draw 'line 28,16 26,16' -draw 'line 16,28 16,26' -draw 'line 4,16 6,16' \
        -stroke red -strokewidth 2 -draw "line 16,16 $(hand "$f" 12 16 16 10)" \
        -fill navy -stroke none -draw 'circle 16,16 16,14' "$out"
    frames+=("$out")
done
convert -delay 40 -loop 0 -dispose background "${frames[@]}" clock.gif
rm -f "${frames[@]}"

# A stopwatch with its crown on top, its hand ticking round in 8 frames.
frames=()
for f in $(seq 0 7); do
    out=$(mktemp --suffix=.png)
    convert -size 23x31 xc:none \
        -fill '#808080' -stroke none -draw 'rectangle 9,0 13,3' -draw 'rectangle 10,3 12,7' \
        -fill '#e8f0ff' -stroke maroon -strokewidth 2 -draw 'circle 11,19 11,9' \
        -stroke navy -strokewidth 2 -draw "line 11,19 $(hand "$f" 8 11 19 7)" \
        -fill maroon -stroke none -draw 'circle 11,19 11,18' "$out"
    frames+=("$out")
done
convert -delay 50 -loop 0 -dispose background "${frames[@]}" stopwatch.gif
rm -f "${frames[@]}"

# A keyboard key marked with a question mark.
convert -size 32x32 xc:none \
    -fill '#606060' -stroke none -draw 'roundrectangle 1,2 31,31 4,4' \
    -fill '#f4f4f4' -draw 'roundrectangle 0,0 29,28 4,4' \
    -fill '#d8d8d8' -draw 'roundrectangle 4,3 26,24 3,3' \
    -fill navy -font "$font" -pointsize 20 -gravity center -annotate -1-2 '?' \
    key_help.png

# The euro sign on a gold coin.
convert -size 28x28 xc:none \
    -fill '#e0b000' -stroke '#806000' -strokewidth 1 -draw 'circle 14,14 14,1' \
    -fill '#0030a0' -stroke none -font "$font" -pointsize 20 -gravity center -annotate +0+0 '€' \
    euro.png

# Flags of Spain and of the European Union, and a map of Europe.
convert -size 24x16 xc:'#c60b1e' -fill '#ffc400' -draw 'rectangle 0,4 23,11' \
    -stroke '#404040' -fill none -draw 'rectangle 0,0 23,15' flag_es.png
stars=()
for i in $(seq 0 11); do
    stars+=(-draw "circle $(hand "$i" 12 12 8 5) $(hand "$i" 12 12.7 8 5)")
done
convert -size 24x16 xc:'#003399' -fill '#ffcc00' -stroke none "${stars[@]}" \
    -stroke '#404040' -fill none -draw 'rectangle 0,0 23,15' flag_eu.png
convert -size 24x16 xc:'#9cc8f0' -fill '#5a9a40' -stroke '#305020' -strokewidth 1 \
    -draw 'polygon 2,15 3,10 6,9 7,11 9,8 12,9 11,6 13,3 16,2 17,5 20,4 23,6 23,15' \
    -draw 'polygon 4,6 6,4 7,7 5,8' \
    -fill '#c60b1e' -stroke none -draw 'circle 5,13 5,12' \
    -stroke '#404040' -fill none -draw 'rectangle 0,0 23,15' map_europe.png
