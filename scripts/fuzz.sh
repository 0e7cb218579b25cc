#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang-14) and runs each for a bounded time, starting
# from the seeds in fuzz/corpus/<target>. Inputs found are kept in build/fuzz/corpus between runs;
# a crash leaves its input in build/fuzz/artifacts and fails the script.
#   SIMMER_FUZZ_SECONDS   seconds per target (default 20)
#   SIMMER_FUZZ_JOBS      targets run at once, and build jobs (default: one per core)
set -uo pipefail
cd "$(dirname "$0")/.."

seconds="${SIMMER_FUZZ_SECONDS:-20}"
jobs="${SIMMER_FUZZ_JOBS:-$(nproc)}"
if ! command -v clang++-14 >/dev/null 2>&1 || ! command -v clang-14 >/dev/null 2>&1; then
  echo "fuzz: clang-14 is not installed; skipping the bounded fuzz runs"
  exit 0
fi

echo "== fuzz: build =="
cmake --preset fuzz >/dev/null || { echo "fuzz: configure FAILED"; exit 1; }
cmake --build --preset fuzz -j "$jobs" || { echo "fuzz: build FAILED"; exit 1; }

build=build/fuzz
mkdir -p "$build/artifacts"

# Runs one target for its full time; its result lines go to $build/<name>.result, and a failure
# leaves $build/<name>.failed.
run_target() {
  local target="$1" name seeds corpus log
  name=$(basename "$target")
  seeds="fuzz/corpus/${name#fuzz_}"
  corpus="$build/corpus/${name#fuzz_}"
  mkdir -p "$corpus"
  log="$build/$name.log"
  local args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$name-" "${args[@]}" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$log" | head -n 2 >"$build/$name.result"
  else
    { echo "fuzz: $name FAILED (log: $log)"; grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -n 5; } \
      >"$build/$name.result"
    touch "$build/$name.failed"
  fi
}

# Each target is one process on one core, and each runs its full time whatever else runs, so the
# targets run side by side, one per core.
slots=$jobs
targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets were built"
  exit 1
fi
for target in "${targets[@]}"; do
  rm -f "$build/$(basename "$target").result" "$build/$(basename "$target").failed"
done
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n; done
  echo "== fuzz: $(basename "$target") (${seconds}s) =="
  run_target "$target" &
done
wait
status=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  echo "-- $name"
  if [ -f "$build/$name.result" ]; then cat "$build/$name.result"; else echo "fuzz: $name left no result"; status=1; fi
  [ -e "$build/$name.failed" ] && status=1
done
exit $status
