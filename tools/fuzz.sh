#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz in the sanitizer tree (the asan preset: clang,
# libFuzzer, Address and UndefinedBehavior sanitizers) and runs each for SECONDS (default 60)
# on a scratch copy of its committed corpus, tests/fuzz/corpus/<name>/, PW_FUZZ_JOBS targets
# at a time (default: the number of cores). A crash, hang, sanitizer report or oversized
# allocation fails the run; the input that caused it is kept in build/asan/findings/<name>/
# (PW_FUZZ_BUILD names another folder for the tree). Once the fault is fixed, add that input
# to the target's corpus: it then replays under CTest in every tree.
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2; }
bash tools/install-deps.sh sanitizer
build=${PW_FUZZ_BUILD:-build/asan}
if [ "${PW_FUZZ_NO_BUILD:-}" != 1 ]; then  # test.sh has just built the tree
  cmake --preset asan -B "$build" >/dev/null
  cmake --build "$build" --target pw_fuzzers -j "$(nproc)"
fi

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(cd tests/fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')
fi
bin=$build/tests/fuzz
for name in "${targets[@]}"; do
  [ -x "$bin/pw_fuzz_$name" ] || { echo "no fuzz target $name" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_one() {
  local name=$1
  local findings=$build/findings/$name
  mkdir -p "$findings" "$work/$name"
  cp -r "tests/fuzz/corpus/$name/." "$work/$name/"
  local dict=()
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  # -timeout: seconds one input may take; -malloc_limit_mb: the largest single allocation.
  "$bin/pw_fuzz_$name" "$work/$name" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$work/$name.log" 2>&1
}

jobs=${PW_FUZZ_JOBS:-$(nproc)}
running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  ( rc=0; run_one "$name" || rc=$?; echo "$rc" >"$work/$name.rc" ) &
  running=$((running + 1))
done
wait

failed=()
for name in "${targets[@]}"; do
  rc=$(cat "$work/$name.rc")
  stats=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$name.log" | tail -n 1 || true)
  if [ "$rc" = 0 ]; then
    printf '%-12s ok    %s\n' "$name" "$stats"
  else
    printf '%-12s FAIL  (exit %s)\n' "$name" "$rc"
    grep -E 'ERROR: |runtime error|fuzz finding|Test unit written|SUMMARY' "$work/$name.log" | head -n 20 || true
    echo "--- $name: end of its log ---"
    tail -n 40 "$work/$name.log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/findings/)"
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets, $seconds s each, nothing found"
