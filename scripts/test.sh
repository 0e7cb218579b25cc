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
stage_start=$SECONDS
stage_time() { local t=$((SECONDS - stage_start)); stage_start=$SECONDS; printf '%d min %02d s' $((t / 60)) $((t % 60)); }

run_preset() {
  local preset="$1"
  echo "== build ($preset) =="
  stage_time >/dev/null
  if ! scripts/build.sh "$preset"; then
    summary+=("$preset: build FAILED ($(stage_time))")
    status=1
    return
  fi
  summary+=("$preset build: $(stage_time)")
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
  summary+=("$preset: ${line:-no result} ($(stage_time))")
  [ "$rc" -eq 0 ] || status=1
}

# The chaos player soaks the real game for a bounded time; any violation fails the run, and its
# replay stays in build/<preset>/chaos/.
run_chaos() {
  local preset="$1" minutes="$2"
  [ -x "build/$preset/simmer" ] || return
  echo "== chaos ($preset, $minutes min) =="
  rm -rf "build/$preset/chaos"
  stage_time >/dev/null
  local line
  if line=$(LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" "build/$preset/simmer" chaos --minutes "$minutes" --seed "${SIMMER_CHAOS_SEED:-1}" \
      --out "build/$preset/chaos"); then
    summary+=("$preset chaos: $line ($(stage_time))")
  else
    summary+=("$preset chaos: FAILED ${line:-} (replay in build/$preset/chaos) ($(stage_time))")
    status=1
  fi
}

run_preset release
run_chaos release "${SIMMER_CHAOS_MINUTES:-3}"
if [ "${CI:-}" = "true" ] || [ "${SIMMER_ASAN:-}" = "1" ]; then
  run_preset asan
  run_chaos asan "${SIMMER_CHAOS_ASAN_MINUTES:-1}"
fi
# The browser build, played in Debian's chromium as a phone (SIMMER_WEB=0 skips it). It uses the
# quick profile of the same game (unoptimised but for the drawing layer); scripts/web.sh installs
# its packages the first time.
if [ "${SIMMER_WEB:-1}" != "0" ]; then
  echo "== web (browser build and test) =="
  mkdir -p build
  stage_time >/dev/null
  SIMMER_WEB_PROFILE=quick scripts/web.sh test 2>&1 | tee build/web-test.log
  rc=${PIPESTATUS[0]}
  line=$(grep -E '^web: [0-9]+ passed' build/web-test.log | tail -n 1)
  summary+=("${line:-web: no result} ($(stage_time))")
  while IFS= read -r t; do summary+=("  ${t#web: time: }"); done < <(grep '^web: time: ' build/web-test.log)
  [ "$rc" -eq 0 ] || status=1
fi
if [ -x scripts/fuzz.sh ] && { [ "${CI:-}" = "true" ] || [ "${SIMMER_FUZZ:-}" = "1" ]; }; then
  echo "== fuzz (bounded) =="
  stage_time >/dev/null
  if scripts/fuzz.sh; then summary+=("fuzz: clean ($(stage_time))"); else summary+=("fuzz: FAILED ($(stage_time))"); status=1; fi
fi

echo
echo "== summary =="
for s in "${summary[@]}"; do echo "$s"; done
echo "total: $((SECONDS / 60)) min $((SECONDS % 60)) s"
if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "TESTS FAILED"; fi
exit $status
