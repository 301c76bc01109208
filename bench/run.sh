#!/usr/bin/env bash
# Builds the benchmarks in the release preset and runs them; arguments go to the benchmark
# binary (for example --benchmark_filter=Region/). Installs the comparison image library first.
#   bench/run.sh fill     the region operations against the image library on a 2048 x 2048
#                         mandala, one line a case (see bench/README.md):
#                         fill OPERATION/large ours_ms=X opencv_ms=Y ratio=R memcpy_ms=Z
#                         exits non-zero when the two take different pixels somewhere
set -euo pipefail
cd "$(dirname "$0")/.."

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
cmake --build build/release --target pw_bench
exec ./build/release/bench/pw_bench "$@"
