#!/usr/bin/env bash
# A recorded session replays to the same state: record a short play, then
# replay the recording with a check appended.
set -euo pipefail
exe=$1 fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/play.play" <<'PLAY'
wait 0.2
tap Canvas/Go
wait 0.3
drag Canvas/Label Canvas/Go 0.1
PLAY
"$exe" --headless --script "$work/play.play" --data "$work/d1" --assets "$fixtures" --start Driver --record "$work/rec.play" 2>/dev/null
grep -q '^pointer down 400.00 900.00 0$' "$work/rec.play" || { echo "recording lacks the tap:"; cat "$work/rec.play"; exit 1; }
{ cat "$work/rec.play"; echo 'expect text Canvas/Label "Clicked"'; echo 'expect anim Lamp On'; } > "$work/replay.play"
"$exe" --headless --script "$work/replay.play" --data "$work/d2" --assets "$fixtures" --start Driver 2>"$work/err" || { cat "$work/err"; exit 1; }
