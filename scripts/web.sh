#!/usr/bin/env bash
# The browser build of Simmer, with Debian's emscripten:
#   scripts/web.sh [build]     the libraries (once, from Debian's source packages, kept in a cache
#                              folder keyed by their versions) and the game, into build/web/
#   scripts/web.sh serve [PORT] serves build/web/ on 127.0.0.1 (default port 8080)
#   scripts/web.sh test        builds, then plays the page in Chromium as a phone (web/tests/)
#   scripts/web.sh bench       builds the shipped profile, then measures download size, start-up
#                              and frame times
# SIMMER_WEB_CACHE moves the library cache (default ~/.cache/simmer-web).
# SIMMER_WEB_PROFILE=quick builds the game into build/web-quick/ unoptimised but for the drawing
# layer, instead of at -O2 into build/web/: the same sources and content, compiled in two thirds of
# the time, for the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
action="${1:-build}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
profile="${SIMMER_WEB_PROFILE:-release}"
[ "$action" = bench ] && profile=release
case "$profile" in
  release) out="$root/build/web" optimise=-O2 drawing= linking= ;;
  # emcc's link at -O0 turns on its JavaScript assertions, which the -O2 build has not: among them a
  # check of the function table on every call through it, and an unoptimised game makes such a call
  # for nearly every call that may throw (a third of the time the browser test spends starting the
  # game). The quick build is linked without them, as the shipped one is.
  quick) out="$root/build/web-quick" optimise=-O0 drawing=-O2 linking=-sASSERTIONS=0 ;;
  *) echo "web: SIMMER_WEB_PROFILE is release or quick, not $profile" >&2; exit 2 ;;
esac

# Debian's emcc runs its JavaScript optimiser under /usr/bin/node, which does not look in Debian's
# module folder by itself; and it needs no pyenv shim in front of Debian's python.
export NODE_PATH=/usr/share/nodejs
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3

log() { echo "web: $*"; }
started=$SECONDS
cleanup=
trap '[ -z "$cleanup" ] || wait "$cleanup"' EXIT
took() { echo "$((SECONDS - $1)) s"; }
# One "web: time:" line per stage, which scripts/test.sh copies into its summary.
stage() { log "time: $1 $(took "$2")${3:+ ($3)}"; }

serve() {
  local port="${1:-8080}"
  [ -f "$out/site/index.html" ] || { log "nothing built yet: run scripts/web.sh first"; exit 1; }
  exec node "$root/web/serve.mjs" "$out/site" "$port"
}

# ---- the libraries, from Debian's source packages -------------------------------------------------

# Bump when a recipe below changes, so caches built by an older recipe are not reused.
recipe=5
sources=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 openssl)

deps() {
  local t_deps=$SECONDS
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
    stage libraries "$t_deps" cached
    return
  fi
  log "libraries: building ${dscs[*]} into $cache_root/$key"
  # Each library finished leaves a stamp, so an interrupted build goes on where it stopped.
  local work="$cache_root/$key/work" stamps="$cache_root/$key/stamps"
  mkdir -p "$work" "$stamps" "$prefix/include" "$prefix/lib"
  if [ ! -f "$stamps/sources" ]; then
    rm -rf "${work:?}"/* "$work.old"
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
    local t0=$SECONDS
    emcmake cmake -S "$dir" -B "$work/build-$name" "${cm[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
      { log "$name failed:"; tail -n 30 "$work/$name.log"; exit 1; }
    log "  $name: $(took "$t0")"
    touch "$stamps/$name"
  }
  # emcc is a Python program in front of clang; a C library's hundreds of small compiles spent more
  # than half their time starting it (OpenSSL's took 73 s through emcc, 27 s without). They call
  # clang with the flags emcc would give it instead, once a probe compiled both ways has come out
  # byte for byte the same (else they go through emcc).
  local tools="$cache_root/$key/tools"
  mkdir -p "$tools"
  if [ ! -x "$tools/cc" ]; then
    local probe="$(src libsdl2)/src/SDL_error.c" clang
    clang=$(emcc -v -c "$probe" -I"$(src libsdl2)/include" -o "$tools/probe.o" 2>&1 | grep -oE '^ *"?/[^ "]*clang[^ "]*' | head -n 1 | tr -d ' "')
    printf '#!/bin/sh\nexec %s %s "$@"\n' "$clang" "$(emcc --cflags)" >"$tools/cc.new"
    chmod +x "$tools/cc.new"
    local flags=(-O3 -DNDEBUG -I"$(src libsdl2)/include" -c "$probe")
    if [ -n "$clang" ] && emcc "${flags[@]}" -o "$tools/probe-emcc.o" 2>/dev/null &&
       "$tools/cc.new" "${flags[@]}" -o "$tools/probe-cc.o" 2>/dev/null &&
       cmp -s "$tools/probe-emcc.o" "$tools/probe-cc.o"; then
      log "  compiling C with $clang directly (the same objects as emcc's)"
    else
      log "  clang called directly does not compile what emcc does: compiling C through emcc"
      printf '#!/bin/sh\nexec emcc "$@"\n' >"$tools/cc.new"
    fi
    rm -f "$tools"/probe*.o
    mv "$tools/cc.new" "$tools/cc"
  fi
  local cc="$tools/cc"

  # compile NAME DIR FLAGS FILE...: each file under DIR into an object, $jobs at a time, then all of
  # them into $prefix/lib/libNAME.a.
  compile() {
    local name="$1" dir="$2" flags="$3"; shift 3
    if stamped "$name"; then return; fi
    log "  $name"
    local t0=$SECONDS objs="$work/build-$name"
    rm -rf "$objs"
    mkdir -p "$objs"
    # One object per source, named after its path so that two files of one name do not collide.
    printf '%s\n' "$@" | (cd "$dir" && xargs -P "$jobs" -I{} sh -c \
      'o="$1/$(echo "$2" | tr / _).o"; exec "$3" '"$flags"' -c "$2" -o "$o"' sh "$objs" {} "$cc") \
      >"$work/$name.log" 2>&1 &&
      rm -f "$prefix/lib/lib$name.a" && emar rcs "$prefix/lib/lib$name.a" "$objs"/*.o >>"$work/$name.log" 2>&1 ||
      { log "$name failed:"; tail -n 30 "$work/$name.log"; exit 1; }
    log "  $name: $(took "$t0")"
    touch "$stamps/$name"
  }

  sdl() {
    # SQLite first: the amalgamation is generated by the host's tools, then compiled once for the
    # browser, one large file on one core, beside the other chain.
    # The source's own makefile for Linux makes it without running configure (the same file).
    local sq t0=$SECONDS
    sq=$(src sqlite3)
    stamped sqlite3 || { log "  sqlite3"; (cd "$sq" && make -f Makefile.linux-gcc TOP=. -j "$jobs" sqlite3.c >"$work/sqlite3.log" 2>&1 &&
       emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
         -DSQLITE_DEFAULT_FOREIGN_KEYS=0 >>"$work/sqlite3.log" 2>&1 &&
       emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") ||
      { log "sqlite3 failed:"; tail -n 30 "$work/sqlite3.log"; exit 1; }; log "  sqlite3: $(took "$t0")"; touch "$stamps/sqlite3"; }

    # SDL2 as its source package configures itself for emscripten, with its own configuration header
    # (include/SDL_config_emscripten.h, picked by SDL_config.h), not by running its build system:
    # its configure tries some 300 features one by one, each an emcc link, for minutes. The files are
    # those SDL's CMake build compiles for emscripten with the drivers that header enables (the
    # browser's video, audio, joystick and power, the disk and dummy audio, dlopen, generic threads
    # as there are none); a source whose driver is not enabled compiles to nothing. Against what
    # CMake generated, the header adds the joystick, power and dlopen parts, which the game never
    # starts, and drops the dummy and offscreen video drivers, which a page never picks.
    local d s
    d=$(src libsdl2)
    local sdl_sources=()
    mapfile -t sdl_sources < <(cd "$d" && s=src && ls $s/*.c \
      $s/{atomic,audio,cpuinfo,dynapi,events,file,joystick,haptic,hidapi,libm,locale,misc,power,render,sensor,stdlib,thread,timer,video,video/yuv2rgb}/*.c \
      $s/render/*/*.c $s/{misc,audio,filesystem,joystick,power,locale,video}/emscripten/*.c $s/timer/unix/*.c \
      $s/audio/{dummy,disk}/*.c $s/loadso/dlopen/*.c $s/haptic/dummy/*.c $s/sensor/dummy/*.c $s/thread/generic/*.c \
      2>/dev/null)
    compile SDL2 "$d" "-O3 -DNDEBUG -w -fno-strict-aliasing -fvisibility=hidden -DSDL_STATIC_LIB -I$d/include -idirafter $d/src/video/khronos" \
      "${sdl_sources[@]}"
    if ! stamped SDL2-headers; then
      mkdir -p "$prefix/include/SDL2"
      cp "$d"/include/*.h "$prefix/include/SDL2/"
      touch "$stamps/SDL2-headers"
    fi
    local sdl_flags="-O3 -DNDEBUG -w -fvisibility=hidden -DBUILD_SDL -I$prefix/include/SDL2"
    # PNG only, decoded by the stb_image copy that ships inside SDL2_image's source; the other
    # formats' files compile to nothing.
    d=$(src libsdl2-image)
    compile SDL2_image "$d" "$sdl_flags -DUSE_STBIMAGE -DLOAD_PNG -DSDL_IMAGE_SAVE_PNG=1" $(cd "$d" && ls IMG*.c)
    cp "$d/SDL_image.h" "$prefix/include/SDL2/"
    # The game's sounds are WAVE files.
    d=$(src libsdl2-mixer)
    compile SDL2_mixer "$d" "$sdl_flags -DMUSIC_WAV -I$d/include -I$d/src -I$d/src/codecs" \
      $(cd "$d" && ls src/*.c src/codecs/*.c)
    cp "$d/include/SDL_mixer.h" "$prefix/include/SDL2/"
  }

  others() {
    # Text only: the emoji are pictures rendered ahead, so no PNG, zlib or shaping inside fonts.
    build_cmake freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

    # OpenSSL: only libcrypto, in portable C, and in it only what the save uses (AES-CBC, PBKDF2 with
    # HMAC-SHA1, base64) and what libcrypto cannot be built without.
    local os t1=$SECONDS
    os=$(src openssl)
    stamped openssl || { log "  openssl (libcrypto)"; (cd "$os" && CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
         no-engine no-tests no-sock no-ui-console no-afalgeng no-async \
         no-aria no-bf no-blake2 no-camellia no-cast no-chacha no-cmac no-cms no-comp no-ct no-des no-dh no-dsa \
         no-ec no-ec2m no-gost no-idea no-md4 no-mdc2 no-ocb no-ocsp no-poly1305 no-rc2 no-rc4 no-rc5 no-rmd160 \
         no-scrypt no-seed no-siphash no-siv no-sm2 no-sm3 no-sm4 no-srp no-ts no-whirlpool no-cmp no-rfc3779 \
         no-legacy no-srtp no-psk no-ssl3 no-dtls no-deprecated --prefix="$prefix" --libdir=lib \
         >"$work/openssl.log" 2>&1 &&
       make -j "$jobs" build_generated >>"$work/openssl.log" 2>&1 &&
       make -j "$jobs" CC="$cc" libcrypto.a >>"$work/openssl.log" 2>&1 &&
       cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/") ||
      { log "openssl failed:"; tail -n 30 "$work/openssl.log"; exit 1; }; log "  openssl: $(took "$t1")"; touch "$stamps/openssl"; }
  }

  # Two chains side by side, each compiling $jobs files at a time: one waits on a configure script
  # or a single large file now and then, which the other's compiles fill.
  local failed=0 sdl_pid others_pid
  sdl &
  sdl_pid=$!
  others &
  others_pid=$!
  wait "$sdl_pid" || failed=1
  wait "$others_pid" || failed=1
  [ $failed -eq 0 ] || exit 1
  local d
  d=$(src libsdl2-ttf)
  compile SDL2_ttf "$d" "-O3 -DNDEBUG -w -fvisibility=hidden -DBUILD_SDL -I$prefix/include/SDL2 -I$prefix/include/freetype2" SDL_ttf.c
  cp "$d/SDL_ttf.h" "$prefix/include/SDL2/"

  # Header-only libraries: Debian's headers as they are.
  for h in nlohmann fmt spdlog CLI; do cp -r "/usr/include/$h" "$prefix/include/"; done

  # Removing the sources and their objects takes a while on a slow disk: it runs beside the game's
  # build, and the script waits for it when it ends.
  mv "$work" "$work.old"
  rm -rf "$work.old" &
  cleanup=$!
  touch "$cache_root/$key/done"
  log "libraries: done"
  stage libraries "$t_deps" "built from source"
}

# ---- the game ------------------------------------------------------------------------------------

game() {
  # The emoji pictures and the page icon come from the desktop build's emoji tool (the pictures are
  # the same on every platform; after the desktop build this only checks the tool is up to date).
  local t0=$SECONDS
  log "emoji pictures"
  scripts/build.sh release simmer-emoji >/dev/null
  local fonts="$out/fonts"
  rm -rf "$fonts"
  mkdir -p "$fonts"
  build/release/simmer-emoji --out "$fonts/emoji" --icon "🍲" --icon-out "$out/icons" assets src >/dev/null
  cp /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf /usr/share/fonts/truetype/lato/Lato-Regular.ttf \
    /usr/share/fonts/truetype/lato/Lato-Bold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$fonts/"
  stage "emoji pictures" "$t0"

  t0=$SECONDS
  log "game ($profile profile)"
  # No compiler cache: emcc is a script in front of clang, and a cache keyed on it is not worth a
  # wrong object.
  emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$optimise -DNDEBUG" -DSIMMER_WEB_DRAWING_FLAGS="$drawing" \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE="$linking" \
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
  stage "game ($profile)" "$t0"
}

browser_test() {
  local t0=$SECONDS rc=0
  node web/tests/play.mjs "$out/site" || rc=$?
  stage "browser test" "$t0"
  return $rc
}

case "$action" in
  build) deps; game ;;
  deps) deps ;;
  serve) serve "${2:-}" ;;
  test) deps; game; browser_test ;;
  bench) deps; game; node web/tests/bench.mjs "$out/site" ;;
  *) echo "usage: scripts/web.sh [build|deps|serve [PORT]|test|bench]" >&2; exit 2 ;;
esac
[ "$action" = serve ] || stage all "$started"
