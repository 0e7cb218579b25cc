#!/usr/bin/env bash
# The browser build of Simmer, with Debian's emscripten:
#   scripts/web.sh [build]     the libraries (once, from Debian's source packages, kept in a cache
#                              folder keyed by their versions) and the game, into build/web/
#   scripts/web.sh serve [PORT] serves build/web/ on 127.0.0.1 (default port 8080)
#   scripts/web.sh test        builds, then plays the page in Chromium as a phone (web/tests/)
#   scripts/web.sh bench       builds, then measures download size, start-up and frame times
# SIMMER_WEB_CACHE moves the library cache (default ~/.cache/simmer-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
action="${1:-build}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
out="$root/build/web"

# Debian's emcc runs its JavaScript optimiser under /usr/bin/node, which does not look in Debian's
# module folder by itself; and it needs no pyenv shim in front of Debian's python.
export NODE_PATH=/usr/share/nodejs
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3

log() { echo "web: $*"; }

serve() {
  local port="${1:-8080}"
  [ -f "$out/site/index.html" ] || { log "nothing built yet: run scripts/web.sh first"; exit 1; }
  exec node "$root/web/serve.mjs" "$out/site" "$port"
}

# ---- the libraries, from Debian's source packages -------------------------------------------------

# Bump when a recipe below changes, so caches built by an older recipe are not reused.
recipe=1
sources=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 openssl)

deps() {
  scripts/install-deps.sh --web || { log "installing the browser build's dependencies failed"; exit 1; }
  local cache_root="${SIMMER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/simmer-web}"
  local emver
  emver=$(emcc --version | head -n 1 | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -n 1)
  # The version of each source package apt would fetch, from its .dsc file name (one apt call).
  local dscs=()
  mapfile -t dscs < <(apt-get source --print-uris -qq "${sources[@]}" 2>/dev/null | awk '$2 ~ /\.dsc$/ {print $2}')
  if [ ${#dscs[@]} -ne ${#sources[@]} ]; then
    log "not every Debian source package of ${sources[*]} is known to apt: is the deb-src line there? (scripts/install-deps.sh --web adds it)"
    exit 1
  fi
  local key
  key=$(printf '%s\n' "emscripten $emver" "recipe $recipe" "${dscs[@]}" | sha256sum | cut -c1-16)
  prefix="$cache_root/$key/prefix"
  emcache="$cache_root/emcache-$emver"
  export EM_CACHE="$emcache" EM_FROZEN_CACHE=0
  if [ ! -f "$emcache/.copied" ]; then
    # emcc writes into its cache while building the libraries; Debian's copy is read-only.
    log "copying emscripten's library cache to $emcache"
    rm -rf "$emcache"
    mkdir -p "$cache_root"
    cp -a /usr/share/emscripten/cache "$emcache"
    touch "$emcache/.copied"
  fi
  if [ -f "$cache_root/$key/done" ]; then
    log "libraries: cached in $cache_root/$key"
    return
  fi
  log "libraries: building ${dscs[*]} into $cache_root/$key"
  # Each library finished leaves a stamp, so an interrupted build goes on where it stopped.
  local work="$cache_root/$key/work" stamps="$cache_root/$key/stamps"
  mkdir -p "$work" "$stamps" "$prefix/include" "$prefix/lib"
  if [ ! -f "$stamps/sources" ]; then
    rm -rf "${work:?}"/*
    (cd "$work" && apt-get source -qq "${sources[@]}" >apt-source.log 2>&1) ||
      { log "apt-get source failed:"; tail -n 20 "$work/apt-source.log"; exit 1; }
    touch "$stamps/sources"
  fi
  stamped() { [ -f "$stamps/$1" ]; }

  src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

  local cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
            -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
  build_cmake() {
    local name="$1" dir="$2"; shift 2
    if stamped "$name"; then return; fi
    log "  $name"
    emcmake cmake -S "$dir" -B "$work/build-$name" "${cm[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
      { log "$name failed:"; tail -n 30 "$work/$name.log"; exit 1; }
    touch "$stamps/$name"
  }
  build_cmake SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # Text only: the emoji are pictures rendered ahead, so no PNG, zlib or shaping inside fonts.
  build_cmake freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_cmake SDL2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  # PNG only, decoded by the stb_image copy that ships inside SDL2_image's source.
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  build_cmake SDL2_image "$(src libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF "${off[@]}"
  # The game's sounds are WAVE files.
  build_cmake SDL2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

  # SQLite: the amalgamation is generated by the host's tools, then compiled once for the browser.
  local sq
  sq=$(src sqlite3)
  stamped sqlite3 || { log "  sqlite3"; (cd "$sq" && ./configure --disable-tcl --disable-readline >"$work/sqlite3.log" 2>&1 &&
     make -j "$jobs" sqlite3.c >>"$work/sqlite3.log" 2>&1 &&
     emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
       -DSQLITE_DEFAULT_FOREIGN_KEYS=0 >>"$work/sqlite3.log" 2>&1 &&
     emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") ||
    { log "sqlite3 failed:"; tail -n 30 "$work/sqlite3.log"; exit 1; }; touch "$stamps/sqlite3"; }

  # OpenSSL: only libcrypto (the save's AES and key derivation), in portable C.
  local os
  os=$(src openssl)
  stamped openssl || { log "  openssl (libcrypto)"; (cd "$os" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
       no-engine no-tests no-sock no-ui-console no-afalgeng no-async --prefix="$prefix" --libdir=lib \
       >"$work/openssl.log" 2>&1 &&
     make -j "$jobs" build_generated >>"$work/openssl.log" 2>&1 &&
     make -j "$jobs" libcrypto.a >>"$work/openssl.log" 2>&1 &&
     cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/") ||
    { log "openssl failed:"; tail -n 30 "$work/openssl.log"; exit 1; }; touch "$stamps/openssl"; }

  # Header-only libraries: Debian's headers as they are.
  for h in nlohmann fmt spdlog CLI; do cp -r "/usr/include/$h" "$prefix/include/"; done

  rm -rf "$work"
  touch "$cache_root/$key/done"
  log "libraries: done"
}

# ---- the game ------------------------------------------------------------------------------------

game() {
  # The emoji pictures and the page icon come from the desktop build's emoji tool.
  log "emoji pictures"
  scripts/build.sh release simmer-emoji >/dev/null
  local fonts="$out/fonts"
  rm -rf "$fonts"
  mkdir -p "$fonts"
  build/release/simmer-emoji --out "$fonts/emoji" --icon "🍲" --icon-out "$out/icons" assets src >/dev/null
  cp /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf /usr/share/fonts/truetype/lato/Lato-Regular.ttf \
    /usr/share/fonts/truetype/lato/Lato-Bold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$fonts/"

  log "game"
  # No compiler cache: emcc is a script in front of clang, and a cache keyed on it is not worth a
  # wrong object.
  emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=em++ -DCMAKE_C_COMPILER=emcc \
    -DSIMMER_WEB_PREFIX="$prefix" -DSIMMER_WEB_FONTS="$fonts" -DCCACHE_PROGRAM="" >"$out/cmake.log" 2>&1 ||
    { tail -n 30 "$out/cmake.log"; exit 1; }
  # The packed files are not dependencies CMake sees: link again so simmer.data holds these.
  rm -f "$out/cmake/simmer.js"
  cmake --build "$out/cmake" -j "$jobs" --target simmer

  local site="$out/site"
  rm -rf "$site"
  mkdir -p "$site"
  cp "$out/cmake/simmer.js" "$out/cmake/simmer.wasm" "$out/cmake/simmer.data" "$site/"
  cp web/index.html web/page.css web/page.js web/manifest.webmanifest "$site/"
  cp "$out/icons/icon-192.png" "$out/icons/icon-512.png" "$site/"
  # The service worker caches exactly this build: its list and a version from the files' contents.
  node web/tools/worker.mjs web/sw.js "$site"
  log "built $site"
}

case "$action" in
  build) deps; game ;;
  deps) deps ;;
  serve) serve "${2:-}" ;;
  test) deps; game; node web/tests/play.mjs "$out/site" ;;
  bench) deps; game; node web/tests/bench.mjs "$out/site" ;;
  *) echo "usage: scripts/web.sh [build|deps|serve [PORT]|test|bench]" >&2; exit 2 ;;
esac
