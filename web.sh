#!/usr/bin/env bash
# The game in a web page. Installs what is missing (Debian packages only), builds the libraries
# for WebAssembly from Debian's source packages (once, kept in build/web-deps), builds the game
# with emscripten and packages its assets, then:
#   ./web.sh            serves the page on 127.0.0.1 and prints its address (PW_WEB_PORT, 8080)
#   ./web.sh build      only builds (build/web/site holds the page)
#   ./web.sh test       plays scripts in headless Chromium and checks the page (see web/webtest.py)
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-serve}
case $mode in serve | build | test) ;; *) echo "usage: ./web.sh [serve|build|test]" >&2; exit 2 ;; esac
step() { echo "== web: $1 ($((SECONDS / 60))m$((SECONDS % 60))s)"; }
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

step "packages"
bash tools/install-deps.sh web
# The libraries' sources come from Debian's source packages: a deb-src entry beside the binary one.
if ! grep -rqsE '^(Types: *deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding a deb-src entry for bookworm (/etc/apt/sources.list.d/pinewander-src.sources)"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    $sudo tee /etc/apt/sources.list.d/pinewander-src.sources >/dev/null
  $sudo apt-get update -qq
fi
export NODE_PATH=/usr/share/nodejs  # emscripten's optimiser needs Debian's acorn
jobs=${PW_WEB_JOBS:-$(nproc)}
export PW_WEB_JOBS=$jobs

step "desktop build of the art and sounds"
cmake --preset release >/dev/null
cmake --build build/release -j "$jobs" --target pw_assets pw_sounds pw_render_assets

step "libraries for WebAssembly"
bash web/deps.sh build/web-deps

step "game for WebAssembly"
if [ ! -f build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPW_WEB_DEPS="$PWD/build/web-deps/prefix" -DPW_BUILT_ASSETS="$PWD/build/release/assets" >/dev/null
fi
cmake --build build/web -j "$jobs"
site=build/web/site
mkdir -p "$site"
cp web/index.html build/web/pinewander.js build/web/pinewander.wasm build/web/pinewander.data "$site/"

case $mode in
  build) echo "The page is in $site" ;;
  test)
    step "test in headless Chromium"
    /usr/bin/python3 web/webtest.py "$site"
    ;;
  serve)
    port=${PW_WEB_PORT:-8080}
    echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)."
    exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
    ;;
esac
