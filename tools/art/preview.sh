#!/usr/bin/env bash
# Rasterises assets/art/ the way the build does (2x; painting/ at 1x) into
# OUT (default /tmp/pw_art) and, when ImageMagick's montage is installed,
# makes one contact sheet per folder: OUT/sheet_<folder>.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/pw_art}
mkdir -p "$out"
cd "$root/assets/art"
find . -name '*.svg' | sort | while read -r svg; do
  rel=${svg#./}
  png="$out/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  case "$rel" in
    painting/*) rsvg-convert -o "$png" "$svg" ;;
    *) rsvg-convert -z 2 -o "$png" "$svg" ;;
  esac
done
if command -v montage >/dev/null; then
  for dir in "$out"/*/; do
    name=$(basename "$dir")
    mapfile -t pngs < <(find "$dir" -name '*.png' | sort)
    montage "${pngs[@]}" -background '#cfd8dc' -geometry '360x360>+8+8' -tile 6x \
      "$out/sheet_$name.png" 2>/dev/null || true
  done
fi
echo "$out"
