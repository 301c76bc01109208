#!/usr/bin/env bash
# Memory of a game that has been everywhere: the monkey plays every scene headless, drawing
# frames off screen as a window would (--draw), while the resident set is sampled.
#   tools/rss.sh [PINEWANDER] [STEPS]        prints: rss peak_mb=X end_mb=Y
# Goal: peak_mb <= 150. Off screen a picture's texture is plain memory the renderer also
# draws from (held once); a window's textures are the graphics driver's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/release/app/pinewander}
steps=${2:-3000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scenes=$(python3 -c 'import json,sys; print(",".join(json.load(open(sys.argv[1]))["scenes"]))' "$root/assets/game.json" 2>/dev/null || echo all)
"$exe" --headless --draw --monkey 1 --monkey-steps "$steps" --monkey-scenes "$scenes" --data "$work/data" \
  >"$work/out" 2>"$work/err" &
pid=$!
end=0 peak=0
while kill -0 "$pid" 2>/dev/null; do
  read -r rss hwm < <(awk '/^VmRSS:/ {r = $2} /^VmHWM:/ {h = $2} END {print r + 0, h + 0}' "/proc/$pid/status" 2>/dev/null || echo 0 0)
  [ "${rss:-0}" -gt 0 ] && end=$rss
  [ "${hwm:-0}" -gt "$peak" ] && peak=$hwm
  sleep 0.2
done
wait "$pid" || { echo "rss: the monkey run failed"; tail -n 5 "$work/out" "$work/err"; exit 1; }
awk -v p="$peak" -v e="$end" 'BEGIN {printf "rss peak_mb=%.0f end_mb=%.0f\n", p / 1024, e / 1024}'
