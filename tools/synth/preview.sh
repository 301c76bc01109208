#!/usr/bin/env bash
# Synthesises some sounds into OUT (default /tmp/pw_sounds) with the release tree's
# pw_synth, prints their length and levels, draws a spectrogram beside each WAV when
# sox is installed, and plays them when asked (--play, through sox's play or aplay).
#   tools/synth/preview.sh [--play] [--out DIR] NAME...    (no NAME: every sound)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
synth=${PW_SYNTH:-$root/build/release/tools/synth/pw_synth}
out=/tmp/pw_sounds
play=0
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --play) play=1 ;;
    --out) out=$2; shift ;;
    *) names+=("$1") ;;
  esac
  shift
done
if [ ! -x "$synth" ]; then
  echo "no $synth: build first (cmake --build build/release --target pw_synth)" >&2
  exit 2
fi
mkdir -p "$out"
"$synth" "$out" "${names[@]}"
[ ${#names[@]} -gt 0 ] || mapfile -t names < <("$synth" --list | cut -d' ' -f1)
for name in "${names[@]}"; do
  wav="$out/$name.wav"
  if command -v sox >/dev/null; then
    stats=$(sox "$wav" -n stats 2>&1 | awk '/Length s/ {l=$NF} /Pk lev dB/ {p=$NF} /RMS lev dB/ {r=$NF} END {printf "%6.2f s  peak %6.1f dB  rms %6.1f dB", l, p, r}')
    sox "$wav" -n spectrogram -x 800 -y 257 -t "$name" -o "$out/$name.png"
    printf '%-20s %s  %s\n' "$name" "$stats" "$out/$name.png"
  else
    printf '%-20s %s\n' "$name" "$wav"
  fi
  if [ $play = 1 ]; then
    if command -v play >/dev/null; then play -q "$wav"; elif command -v aplay >/dev/null; then aplay -q "$wav"; fi
  fi
done
