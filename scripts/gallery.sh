#!/usr/bin/env bash
# Draws every page and dialog: runs the GUI tests offscreen with VELMORA_GALLERY set and
# writes build/gallery/ (one PNG per page or dialog class and an index.html).
#   BUILD_DIR  build folder (default: build); it is built first when missing.
#   JOBS       parallel jobs (default: all processors)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=$PWD/$build/gallery
jobs=${JOBS:-$(nproc)}

if [ ! -f "$build/build.ninja" ]; then
  SANITIZE=${SANITIZE:-0} BUILD_DIR=$build bash scripts/test.sh
fi
cmake --build "$build" -j "$jobs" >/dev/null

rm -rf "$out"
mkdir -p "$out"
export VELMORA_GALLERY=$out QT_QPA_PLATFORM=offscreen
# Every test program that saves a picture; a failing test still leaves the others' pictures.
ctest --test-dir "$build" -j "$jobs" -L gui --output-on-failure >"$out/tests.log" 2>&1 || echo "some GUI tests failed: see $out/tests.log"

html=$out/index.html
{
  echo '<!doctype html><meta charset="utf-8"><title>Gallery</title>'
  echo '<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;margin:12px;'
  echo 'padding:8px;background:#fff;vertical-align:top}img{border:1px solid #999;max-width:1100px}</style>'
  echo '<h1>Every page and dialog</h1>'
  for png in "$out"/*.png; do
    [ -e "$png" ] || continue
    name=$(basename "$png" .png)
    caption=$name
    [ -f "$out/$name.txt" ] && caption="$name: $(sed 's/&/\&amp;/g;s/</\&lt;/g' "$out/$name.txt")"
    echo "<figure><img src=\"$name.png\" alt=\"$name\"><figcaption>$caption</figcaption></figure>"
  done
} >"$html"
echo "gallery: $html ($(ls "$out"/*.png 2>/dev/null | wc -l) pictures)"
