#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# With no display it says so and plays the bundled demo script headless instead.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release --target pinewander
exe=build/release/app/pinewander
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "No display found: playing the demo script headless instead (assets/demo.play)."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$exe" --headless --verbose --script assets/demo.play --data "$data" "$@"
