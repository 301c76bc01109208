#!/usr/bin/env bash
# Long monkey soaks: seeds 1..SEEDS, STEPS steps each, in parallel, each on a
# fresh data folder. Prints one summary line a seed and, for each failure, the
# seed, the end of its log and how to replay it.
#   tools/monkey.sh [SEEDS] [STEPS]     (default 20 seeds x 20000 steps)
# Recordings of failed seeds are kept in the current folder.
# Environment: PINEWANDER (the binary; default build/release/app/pinewander),
# JOBS (parallel runs; default nproc), FIRST (first seed; default 1),
# TIMEOUT (seconds a run may take before it counts as a hang; default 1800).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-20} steps=${2:-20000}
exe=${PINEWANDER:-$root/build/release/app/pinewander}
jobs=${JOBS:-$(nproc)} first=${FIRST:-1} limit=${TIMEOUT:-1800}
if [ ! -x "$exe" ]; then
  echo "no game binary at $exe (build it, or set PINEWANDER)" >&2
  exit 2
fi
exe=$(realpath "$exe")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

one() {
  local seed=$1 dir="$work/$1"
  mkdir -p "$dir"
  timeout "$limit" "$exe" --headless --monkey "$seed" --monkey-steps "$steps" --data "$dir/data" \
    --record "$dir/rec.play" >"$dir/out" 2>"$dir/err"
  echo $? >"$dir/code"
}
export -f one
export work exe steps limit

seq "$first" $((first + seeds - 1)) | xargs -P "$jobs" -I{} bash -c 'one {}'

failed=0
for seed in $(seq "$first" $((first + seeds - 1))); do
  dir="$work/$seed" code=$(cat "$work/$seed/code")
  if [ "$code" = 0 ]; then
    cat "$dir/out"
    continue
  fi
  failed=$((failed + 1))
  case $code in
    124) what="hung (no end within ${limit} s)" ;;
    1) what="logged errors" ;;
    *) what="crashed or was stopped (exit code $code)" ;;
  esac
  echo "FAILED seed $seed: $what"
  grep -v '^\[info\]' "$dir/err" | tail -n 25 | sed 's/^/    /'
  keep="monkey-seed$seed.play"
  [ -s "$dir/rec.play" ] && cp "$dir/rec.play" "$keep" && echo "    recording kept as $keep (a driver script)"
  echo "    replay: $exe --headless --monkey $seed --monkey-steps $steps --data \$(mktemp -d)"
  [ -s "$dir/rec.play" ] && echo "        or: $exe --headless --script $keep --data \$(mktemp -d)"
done
echo "monkey soak: $seeds seeds x $steps steps, $failed failed"
[ $failed = 0 ]
