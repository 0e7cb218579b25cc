#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test, ending with one summary line.
# With CI=true it also runs the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || { echo "test: installing dependencies failed"; exit 1; }

jobs=$(nproc)
if [ "${CI:-}" = "true" ]; then
  # A fresh CI machine gains nothing from a compiler cache, and its copies cost disk space.
  export CCACHE_DISABLE=1
  df -h . | tail -n 1 | awk '{print "disk: " $4 " free before the build"}'
fi
status=0
summary=()
# Each stage's wall time goes to the summary, so a slow stage shows where CI's time goes.
# stage_time sets $elapsed to the time since the last call (not in a $(...), which would lose the
# restart of the clock).
stage_start=$SECONDS
elapsed=""
stage_time() { local t=$((SECONDS - stage_start)); stage_start=$SECONDS; elapsed=$(printf '%d min %02d s' $((t / 60)) $((t % 60))); }

# build_preset PRESET [NOTE]: false when the build fails. The command runs under ${build_prefix[@]}.
build_prefix=()
build_preset() {
  local preset="$1" note="${2:-}"
  echo "== build ($preset$note) =="
  stage_time
  if ! "${build_prefix[@]}" scripts/build.sh "$preset"; then
    stage_time
    summary+=("$preset: build FAILED ($elapsed)")
    status=1
    return 1
  fi
  stage_time
  summary+=("$preset build: $elapsed${note:+ (${note#, })}")
}

test_preset() {
  local preset="$1"
  echo "== test ($preset) =="
  local log="build/$preset/ctest.log"
  # The release suite also covers the game window, on a virtual display when there is no real one.
  # The sanitizer suite stays off displays: the X libraries' own allocations read as leaks.
  local display=()
  if [ "$preset" = release ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    display=(xvfb-run -a -s "-screen 0 1280x1024x24")
  fi
  "${display[@]}" ctest --preset "$preset" -j "$jobs" --timeout 600 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E '[0-9]+% tests passed' "$log" | tail -n 1)
  stage_time
  summary+=("$preset: ${line:-no result} ($elapsed)")
  [ "$rc" -eq 0 ] || status=1
}

# The chaos player soaks the real game for a bounded time; any violation fails the run, and its
# replay stays in build/<preset>/chaos/. Its summary line goes to build/<preset>/chaos.summary and
# its status is the soak's, so it can run in the background.
chaos_soak() {
  local preset="$1" minutes="$2"
  echo "== chaos ($preset, $minutes min) =="
  rm -rf "build/$preset/chaos" "build/$preset/chaos.summary"
  local start=$SECONDS line rc=0
  line=$(LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" "build/$preset/simmer" chaos --minutes "$minutes" --seed "${SIMMER_CHAOS_SEED:-1}" \
    --out "build/$preset/chaos") || rc=1
  local t=$((SECONDS - start)) took
  took=$(printf '%d min %02d s' $((t / 60)) $((t % 60)))
  if [ $rc -eq 0 ]; then
    echo "$preset chaos: $line ($took)" >"build/$preset/chaos.summary"
  else
    echo "$preset chaos: FAILED ${line:-} (replay in build/$preset/chaos) ($took)" >"build/$preset/chaos.summary"
  fi
  return $rc
}

chaos_summary() {
  local preset="$1" rc="$2"
  summary+=("$(cat "build/$preset/chaos.summary" 2>/dev/null || echo "$preset chaos: no result")")
  [ "$rc" -eq 0 ] || status=1
}

run_chaos() {
  local preset="$1" minutes="$2" rc=0
  [ -x "build/$preset/simmer" ] || return 0
  chaos_soak "$preset" "$minutes" || rc=$?
  stage_time
  chaos_summary "$preset" $rc
}

asan=0
if [ "${CI:-}" = "true" ] || [ "${SIMMER_ASAN:-}" = "1" ]; then asan=1; fi
fuzz=0
if [ -x scripts/fuzz.sh ] && { [ "${CI:-}" = "true" ] || [ "${SIMMER_FUZZ:-}" = "1" ]; }; then fuzz=1; fi

# The sanitizer soak, like the release one, plays on one core: the fuzz targets are built beside
# it, niced, into build/fuzz, where scripts/fuzz.sh finds them built (a failure here is left for
# it to report).
asan_chaos() {
  local prebuild=""
  if [ $fuzz -eq 1 ] && command -v clang++-14 >/dev/null 2>&1; then
    mkdir -p build
    { cmake --preset fuzz >/dev/null && nice -n 15 cmake --build --preset fuzz; } >build/fuzz-prebuild.log 2>&1 &
    prebuild=$!
  fi
  run_chaos asan "${SIMMER_CHAOS_ASAN_MINUTES:-1}"
  if [ -n "$prebuild" ]; then
    wait "$prebuild" || true
    stage_time
    summary+=("fuzz targets built beside the asan chaos (then $elapsed more)")
  fi
}

release_built=0
build_preset release && release_built=1
[ $release_built -eq 1 ] && test_preset release
if [ $asan -eq 1 ] && [ $release_built -eq 1 ] && [ -x build/release/simmer ]; then
  # The release soak plays one game on one core for a fixed time; the sanitizer build takes the
  # other cores meanwhile, niced so that the soak plays as fast as it would alone.
  chaos_soak release "${SIMMER_CHAOS_MINUTES:-3}" &
  soak=$!
  build_prefix=(nice -n 15)
  asan_built=0
  build_preset asan ", niced beside the release chaos" && asan_built=1
  build_prefix=()
  rc=0
  wait $soak || rc=$?
  stage_time
  chaos_summary release $rc
  if [ $asan_built -eq 1 ]; then
    test_preset asan
    asan_chaos
  fi
else
  [ $release_built -eq 1 ] && run_chaos release "${SIMMER_CHAOS_MINUTES:-3}"
  if [ $asan -eq 1 ] && build_preset asan; then
    test_preset asan
    asan_chaos
  fi
fi
# The browser build, played in Debian's chromium as a phone (SIMMER_WEB=0 skips it). It uses the
# quick profile of the same game (unoptimised but for the drawing layer); scripts/web.sh installs
# its packages the first time.
if [ "${SIMMER_WEB:-1}" != "0" ]; then
  echo "== web (browser build and test) =="
  mkdir -p build
  stage_time
  SIMMER_WEB_PROFILE=quick scripts/web.sh test 2>&1 | tee build/web-test.log
  rc=${PIPESTATUS[0]}
  line=$(grep -E '^web: [0-9]+ passed' build/web-test.log | tail -n 1)
  stage_time
  summary+=("${line:-web: no result} ($elapsed)")
  while IFS= read -r t; do summary+=("  ${t#web: time: }"); done < <(grep '^web: time: ' build/web-test.log)
  [ "$rc" -eq 0 ] || status=1
fi
if [ $fuzz -eq 1 ]; then
  echo "== fuzz (bounded) =="
  stage_time
  if scripts/fuzz.sh; then stage_time; summary+=("fuzz: clean ($elapsed)"); else stage_time; summary+=("fuzz: FAILED ($elapsed)"); status=1; fi
fi

echo
echo "== summary =="
for s in "${summary[@]}"; do echo "$s"; done
echo "total: $((SECONDS / 60)) min $((SECONDS % 60)) s"
if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "TESTS FAILED"; fi
exit $status
