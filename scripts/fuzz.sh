#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang-14) and runs each for a bounded time, starting
# from the seeds in fuzz/corpus/<target>. Inputs found are kept in build/fuzz/corpus between runs;
# a crash leaves its input in build/fuzz/artifacts and fails the script.
#   SIMMER_FUZZ_SECONDS   seconds per target (default 20)
set -uo pipefail
cd "$(dirname "$0")/.."

seconds="${SIMMER_FUZZ_SECONDS:-20}"
if ! command -v clang++-14 >/dev/null 2>&1 || ! command -v clang-14 >/dev/null 2>&1; then
  echo "fuzz: clang-14 is not installed; skipping the bounded fuzz runs"
  exit 0
fi

echo "== fuzz: build =="
cmake --preset fuzz >/dev/null || { echo "fuzz: configure FAILED"; exit 1; }
cmake --build --preset fuzz -j "$(nproc)" || { echo "fuzz: build FAILED"; exit 1; }

build=build/fuzz
mkdir -p "$build/artifacts"
status=0
found=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  seeds="fuzz/corpus/${name#fuzz_}"
  corpus="$build/corpus/${name#fuzz_}"
  mkdir -p "$corpus"
  log="$build/$name.log"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  echo "== fuzz: $name (${seconds}s) =="
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$name-" "${args[@]}" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$log" | head -n 2
  else
    echo "fuzz: $name FAILED (log: $log)"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -n 5
    status=1
  fi
done
if [ $found -eq 0 ]; then
  echo "fuzz: no fuzz targets were built"
  exit 1
fi
exit $status
