#!/usr/bin/env bash
# Builds the benchmarks in the release preset and runs them; arguments go to the benchmark
# binary (for example --benchmark_filter=Region/). Installs the comparison image library first.
#   bench/run.sh scenes   every scene of assets/scenes for 600 frames, one line a scene:
#                         scene NAME objects=N update_us=X draw_us=Y
#                         (notes on scenes that hand on or miss the frame goal go to stderr;
#                         with --benchmark_repetitions=3 each line is the median of three)
#   bench/run.sh fill     the region operations against the image library on a 2048 x 2048
#                         mandala, one line a case (see bench/README.md):
#                         fill OPERATION/large ours_ms=X opencv_ms=Y ratio=R memcpy_ms=Z
#                         exits non-zero when the two take different pixels somewhere
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = scenes ]; then
    shift
    cmake --preset release >/dev/null
    cmake --build build/release -j6 --target pw_bench >/dev/null
    out=$(mktemp)
    trap 'rm -f "$out"' EXIT
    ./build/release/bench/pw_bench --benchmark_filter='^Scene/' --benchmark_format=json --benchmark_out="$out" "$@" >/dev/null
    exec python3 - "$out" <<'PY'
import json, sys
UPDATE_GOAL_US, DRAW_GOAL_US = 1000, 6000
# With --benchmark_repetitions=N a scene's median stands for it.
rows, labels = {}, {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    run = b.get("run_name", b["name"])
    if b.get("label"):
        labels.setdefault(run, b["label"])
    if b.get("run_type") == "aggregate":
        if b.get("aggregate_name") == "median":
            rows[run] = b
    elif run not in rows or rows[run].get("run_type") != "aggregate":
        rows[run] = b
for run, b in rows.items():
    name = run.split("/")[1]
    if b.get("error_occurred"):
        print(f"scene {name} failed: {b.get('error_message', '')}", file=sys.stderr)
        continue
    update, draw = b["update_us"], b["draw_us"]
    print(f"scene {name} objects={int(b['objects'])} update_us={update:.1f} draw_us={draw:.1f}", flush=True)
    notes = []
    if run in labels:
        notes.append(f"hands on to {labels[run]} after {int(b['frames'])} frames (only those counted)")
    if update > UPDATE_GOAL_US or draw > DRAW_GOAL_US:
        notes.append(f"over the frame goal (update <= {UPDATE_GOAL_US} us, draw <= {DRAW_GOAL_US} us at {int(b['width'])}x{int(b['height'])})")
    if b["errors"]:
        notes.append(f"{int(b['errors'])} error lines logged")
    for n in notes:
        print(f"  {name}: {n}", file=sys.stderr, flush=True)
PY
fi

if ! dpkg -s libopencv-dev >/dev/null 2>&1; then
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
    if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libopencv-dev; then
        "${as_root[@]}" apt-get update
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libopencv-dev
    fi
fi

if [ "${1:-}" = fill ]; then
    shift
    cmake --preset release >/dev/null
    if ! grep -q '^OpenCV_DIR:PATH=/' build/release/CMakeCache.txt; then
        echo "fill: skipped, CMake did not find OpenCV" >&2
        exit 0
    fi
    cmake --build build/release -j6 --target pw_fill_table >/dev/null
    exec ./build/release/bench/pw_fill_table "$@"
fi

cmake --preset release
cmake --build build/release -j6 --target pw_bench
exec ./build/release/bench/pw_bench "$@"
