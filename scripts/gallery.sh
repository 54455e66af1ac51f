#!/usr/bin/env bash
# Draws every page and dialog: runs the GUI tests offscreen with VELMORA_GALLERY set and
# writes build/gallery/ (one PNG per page or dialog class and an index.html in the order and
# sections of scripts/gallery-order.tsv).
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

# The index: the pictures in the order and sections of scripts/gallery-order.tsv, each under
# the title its window had and its caption; a picture without a row comes last.
order_table=scripts/gallery-order.tsv
esc() { sed 's/&/\&amp;/g;s/</\&lt;/g;s/>/\&gt;/g'; }
names=()
for png in "$out"/*.png; do
  [ -e "$png" ] && names+=("$(basename "$png" .png)")
done
declare -A placed=() known_section=()
order=()
sections=()
section_of=()
while IFS=$'\t' read -r section pattern; do
  [[ -z "$section" || "$section" == \#* || -z "$pattern" ]] && continue
  for name in "${names[@]}"; do
    [[ -n "${placed[$name]:-}" ]] && continue
    # shellcheck disable=SC2053 # the pattern is a pattern
    if [[ "$name" == $pattern ]]; then
      placed[$name]=1
      order+=("$name")
      section_of+=("$section")
    fi
  done
  if [[ -z "${known_section[$section]:-}" ]]; then
    known_section[$section]=1
    sections+=("$section")
  fi
done <"$order_table"
unplaced="Not yet placed in $order_table"
for name in "${names[@]}"; do
  if [[ -z "${placed[$name]:-}" ]]; then
    order+=("$name")
    section_of+=("$unplaced")
    echo "gallery: $name has no row in $order_table" >&2
  fi
done
if [[ " ${section_of[*]:-} " == *"$unplaced"* ]]; then
  sections+=("$unplaced")
fi

html=$out/index.html
{
  echo '<!doctype html><meta charset="utf-8"><title>Gallery</title>'
  echo '<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;margin:12px;'
  echo 'padding:8px;background:#fff;vertical-align:top}img{border:1px solid #999;max-width:1100px}'
  echo 'figcaption{max-width:600px}figcaption small{color:#666}</style>'
  echo '<h1>Every page and dialog</h1>'
  echo '<ol>'
  for i in "${!sections[@]}"; do
    echo "<li><a href=\"#s$i\">$(printf '%s' "${sections[$i]}" | esc)</a></li>"
  done
  echo '</ol>'
  for i in "${!sections[@]}"; do
    echo "<h2 id=\"s$i\">$(printf '%s' "${sections[$i]}" | esc)</h2>"
    for k in "${!order[@]}"; do
      [[ "${section_of[$k]}" == "${sections[$i]}" ]] || continue
      name=${order[$k]}
      title=
      [ -f "$out/$name.title" ] && title=$(esc <"$out/$name.title")
      caption=
      [ -f "$out/$name.txt" ] && caption=$(esc <"$out/$name.txt")
      echo "<figure><img src=\"$name.png\" alt=\"$name\"><figcaption>"
      [ -n "$title" ] && echo "<b>$title</b><br>"
      echo "$caption<br><small>$name</small></figcaption></figure>"
    done
  done
} >"$html"
echo "gallery: $html (${#names[@]} pictures)"
