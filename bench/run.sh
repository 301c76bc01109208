#!/usr/bin/env bash
# Builds the benchmarks in the release preset and runs them; arguments go to the benchmark
# binary (for example --benchmark_filter=Region/). Installs the comparison image library first.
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

cmake --preset release
cmake --build build/release --target pw_bench
exec ./build/release/bench/pw_bench "$@"
