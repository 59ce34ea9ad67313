#!/bin/sh
# Writes docs/screenshots/metafile-<file>.png for three corpus files: the
# reference on the left, our rendering on the right, from the corpus test's
# side-by-side pictures. Usage: tools/metafile_corpus/screenshots.sh [build dir]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen MORVANE_CORPUS_PICTURES="$work" \
    "$build/tests/pictures_tests" --gtest_filter='MetafileCorpus.*' >/dev/null
for file in scene.office.emf paths.inkscape.emf text.office.emf; do
    # Each sheet is reference | ours | mismatches, 4 pixels apart.
    width=$(identify -format '%h' "$work/$file.png")
    convert "$work/$file.png" -crop "$((width * 2 + 4))x$width+0+0" +repage \
        "$root/docs/screenshots/metafile-$file.png"
done
