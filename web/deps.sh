#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's source packages:
# SDL2, SDL2_image (stb backend), SDL2_ttf over FreeType, SDL2_mixer (no codecs: the game
# mixes its own clips) and Box2D, each as a static library installed into one prefix.
# Emscripten's own ports download from the web, so they are never used.
#   web/deps.sh PREFIX_DIR   (done once: a stamp per library under PREFIX_DIR/..)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$deps/prefix
src=$deps/src
jobs=${PW_WEB_JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs
mkdir -p "$prefix" "$src" "$deps/build"
opt="-Oz -DNDEBUG"  # built for size, as the game is (web/web.cmake)

# A source package unpacked once, without its Debian patches (none touch the build we use).
unpack() {  # PACKAGE -> prints the source folder
  local pkg=$1 dir
  dir=$(find "$src/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    rm -rf "$src/$pkg" && mkdir -p "$src/$pkg"
    (cd "$src/$pkg" && apt-get source --download-only "$pkg" >/dev/null 2>&1) || {
      echo "web/deps.sh: apt-get source $pkg failed (is a deb-src entry for bookworm present?)" >&2
      exit 1
    }
    local tarball
    tarball=$(ls "$src/$pkg"/*.orig.tar.* | grep -v -- '-ft2' | grep -v '\.asc$' | head -1)
    tar -C "$src/$pkg" -xf "$tarball"
    dir=$(find "$src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
  fi
  echo "$dir"
}

build() {  # NAME PACKAGE CMAKE_ARGS...
  local name=$1 pkg=$2
  shift 2
  # The stamp holds the options it was built with: changed options build it again.
  local want="$pkg $opt $*"
  [ -f "$deps/$name.stamp" ] && [ "$(cat "$deps/$name.stamp")" = "$want" ] && return 0
  local dir
  dir=$(unpack "$pkg")
  echo "== web dependency: $name"
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW \
    -DCMAKE_C_FLAGS_RELEASE="$opt" -DCMAKE_CXX_FLAGS_RELEASE="$opt" "$@" >"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 ||
    { tail -30 "$deps/build/$name.log"; exit 1; }
  echo "$want" >"$deps/$name.stamp"
}

build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SDL2_image's CMake package asks for PNG::PNG and JPEG::JPEG even with the stb backend:
# empty targets satisfy it.
mkdir -p "$deps/empty"
for p in PNG JPEG; do
  cat >"$deps/empty/${p}Config.cmake" <<EOC
if(NOT TARGET $p::$p)
  add_library($p::$p INTERFACE IMPORTED)
endif()
set(${p}_FOUND TRUE)
EOC
done
build sdl2_image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DPNG_DIR="$deps/empty" -DJPEG_DIR="$deps/empty"
build sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
