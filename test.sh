#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest
# (unit tests and the driver scripts).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build build/release -j "$jobs"
ctest --preset release -j "$jobs"
