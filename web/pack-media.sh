#!/usr/bin/env bash
# One file of the web page's download, made small (called by web/package.cmake, many at once):
#   pack-media.sh FROM TO
# A WAV becomes Ogg Vorbis (quality 3, the channels kept); a PNG gets an 8-bit palette when
# pngquant keeps it within the quality range (PW_PNG_QUALITY, 80-100), else is only
# recompressed losslessly; a JSON file loses the whitespace between its tokens. Writes to a
# temporary name first: a stopped build leaves no half file.
set -euo pipefail
from=$1 to=$2
mkdir -p "$(dirname "$to")"
tmp="$to.part"
rm -f "$tmp"
case $from in
  *.wav) oggenc -Q -q 3 -o "$tmp" "$from" ;;
  *.png)
    rc=0
    pngquant --quality="${PW_PNG_QUALITY:-80-100}" --speed 3 --strip --skip-if-larger -o "$tmp" -- "$from" || rc=$?
    if [ $rc -ne 0 ] || [ ! -s "$tmp" ]; then  # 98: not smaller, 99: out of the quality range
      rm -f "$tmp"
      optipng -quiet -o2 -strip all -out "$tmp" -- "$from"
    fi
    ;;
  *.json) python3 "$(dirname "$0")/pack-json.py" "$from" >"$tmp" ;;  # the same tokens, a third fewer bytes
  *) echo "pack-media.sh: no rule for $from" >&2; exit 1 ;;
esac
mv -f "$tmp" "$to"
