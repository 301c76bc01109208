#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest (unit tests,
# driver scripts, fuzz corpora), first in the release tree, then in the sanitizer tree (the
# asan preset: clang with Address and UndefinedBehavior sanitizers; any report fails its
# test); then the browser build in headless Chromium (./web.sh test). On CI (CI=true) every
# fuzz target then runs for 20 s (tools/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh sanitizer window
jobs=$(nproc)
step() { echo "== $1 ($((SECONDS / 60))m$((SECONDS % 60))s)"; }

step "release: build"
cmake --preset release >/dev/null
cmake --build build/release -j "$jobs"
step "release: tests"
ctest --preset release -j "$jobs"

step "asan: build"
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"
step "asan: tests"
ctest --preset asan -j "$jobs"

step "web: build and test in headless Chromium"
./web.sh test

if [ "${CI:-}" = true ]; then
  step "fuzz: 20 s a target"
  PW_FUZZ_NO_BUILD=1 tools/fuzz.sh 20
fi
step "done"
