#!/usr/bin/env bash
# One seeded monkey run of the game on a fresh data folder; it must end with
# exit code 0 (no crash, no sanitizer report, no error-level log line).
# With "replay", the run is recorded and the recording played back as a driver
# script: it must end in the same scene with the same store and the same log.
#   monkey-check.sh PINEWANDER SEED STEPS [replay]
set -u
exe=$1 seed=$2 steps=$3 mode=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record=()
[ "$mode" = replay ] && record=(--record "$work/rec.play")
"$exe" --headless --monkey "$seed" --monkey-steps "$steps" --data "$work/d1" "${record[@]}" >"$work/out" 2>"$work/err"
code=$?
cat "$work/out"
if [ $code != 0 ]; then
  echo "monkey seed $seed failed with exit code $code; the end of its output:"
  grep -v '^\[info\]' "$work/err" | tail -n 40
  echo "replay: $exe --headless --monkey $seed --monkey-steps $steps --data EMPTY_DIR [--record FILE]"
  exit 1
fi
[ "$mode" = replay ] || exit 0

final=$(sed -n 's/.*, ended in \(.*\)$/\1/p' "$work/out")
{ cat "$work/rec.play"; echo "expect scene $final"; } >"$work/replay.play"
"$exe" --headless --script "$work/replay.play" --data "$work/d2" >/dev/null 2>"$work/err2" || {
  echo "the recording of seed $seed did not replay:"; grep -v '^\[info\]' "$work/err2" | tail -n 20; exit 1; }
cmp -s "$work/d1/preferences.txt" "$work/d2/preferences.txt" || {
  echo "the replay of seed $seed left another store:"; diff "$work/d1/preferences.txt" "$work/d2/preferences.txt" | head; exit 1; }
# The game's own log lines, without the recorder's.
digest() { grep -v -e '^\[info\] Recording saved' "$1" | sha1sum; }
[ "$(digest "$work/err")" = "$(digest "$work/err2")" ] || {
  echo "the replay of seed $seed logged other lines:"; diff <(grep -v 'Recording saved' "$work/err") "$work/err2" | head -20; exit 1; }
echo "the recording replays: scene $final, same store, same log"
