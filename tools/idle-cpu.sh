#!/usr/bin/env bash
# Starts the game in a window under its own Xvfb with SDL's software renderer, waits on the
# map, and measures the share of one core it takes there (map_cpu_pct), then with its window
# unmapped as a minimised one is (hidden_cpu_pct).
#   tools/idle-cpu.sh [PINEWANDER] [SECONDS_PER_SAMPLE]
# Goals: map_cpu_pct <= 15, hidden_cpu_pct <= 2.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/release/app/pinewander}
span=${2:-5}
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "idle-cpu: $tool is not installed (apt-get install xvfb xdotool)"; exit 2; }
done
work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
SDL_RENDER_DRIVER=software ${PW_EXTRA_ENV:-} "$exe" --mute --data "$work/data" 2>"$work/err" &
game_pid=$!
hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
sample() {
  local a b
  a=$(cpu); sleep "$span"; b=$(cpu)
  awk -v d=$((b - a)) -v hz="$hz" -v s="$span" 'BEGIN {printf "%.1f", 100 * d / hz / s}'
}
for _ in $(seq 200); do grep -q "Scene loaded: MainScene" "$work/err" && break; sleep 0.1; done
grep -q "Scene loaded: MainScene" "$work/err" || { echo "idle-cpu: the map did not load"; tail "$work/err"; exit 1; }
sleep 3  # the curtain and the story popup settle
map=$(sample)
win=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1)
[ -n "$win" ] || { echo "idle-cpu: no window found"; exit 1; }
xdotool windowunmap "$win"
sleep 1
hidden=$(sample)
echo "idle map_cpu_pct=$map hidden_cpu_pct=$hidden"
