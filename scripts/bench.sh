#!/usr/bin/env bash
# Builds the release preset and runs every benchmark and whole-process measurement, printing each
# figure next to its budget. Timings are noisy on a shared machine: run it twice and compare.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >/dev/null || { echo "bench: installing dependencies failed"; exit 1; }
scripts/build.sh release >/dev/null || { echo "bench: the release build failed"; exit 1; }
B=build/release
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi

for b in "$B"/bench/bench_*; do
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_format=console --benchmark_counters_tabular=true 2>/dev/null | tee "$out/$name.txt" \
    | grep -E "^BM_|^-|Benchmark"
done
echo "== simmer-measure"
"${display[@]}" "$B/bench/simmer-measure" startup "$PWD/$B/simmer" 5 | tee "$out/measure.txt"
"${display[@]}" "$B/bench/simmer-measure" idle "$PWD/$B/simmer" 10 | tee -a "$out/measure.txt"
"${display[@]}" "$B/bench/simmer-measure" idle "$PWD/$B/simmer" 10 --battery-save | tee -a "$out/measure.txt"

# Save size after an hour of bot play on the fake clock (216000 frames of 1/60 s).
save_dir=$(mktemp -d)
"$B/simmer" --headless --autoplay 1000 --frames 216000 --seed 7 --log-level error \
  --fake-clock 2026-03-02T10:00:00.0000000+01:00 --data-dir "$save_dir" >/dev/null 2>&1
save_bytes=$(stat -c %s "$save_dir/save" 2>/dev/null || echo 0)
rm -rf "$save_dir"

# Column of a tabular Google Benchmark line: value BENCH_FILE ROW_PREFIX COUNTER. Rows print a unit
# after Time and after CPU, so counters sit two fields right of their heading.
value() {
  awk -v row="$2" -v col="$3" '
    /^Benchmark/ { for (i = 1; i <= NF; i++) h[i] = $i; next }
    index($1, row) == 1 { for (i = 1; i <= NF; i++) if (h[i] == col) { print $(i >= 4 ? i + 2 : i); exit } }' "$out/$1.txt"
}
# Time column (first number after the name) in the unit printed, of a row.
time_of() { awk -v row="$2" 'index($1, row) == 1 { print $2, $3; exit }' "$out/$1.txt"; }
measure() { awk -v k="$1" '$1 == k { print $2 }' "$out/measure.txt"; }

fails=0
row() {  # figure, measured, unit, budget (empty: report only)
  local ratio="" status="report"
  if [ -n "$4" ] && [ -n "$2" ]; then
    ratio=$(awk -v m="$2" -v b="$4" 'BEGIN { printf "%.2f", m / b }')
    if awk -v r="$ratio" 'BEGIN { exit !(r <= 1.0) }'; then status="ok"; else status="OVER"; fails=$((fails + 1)); fi
  fi
  printf "%-52s %12s %-3s %10s %6s  %s\n" "$1" "${2:-n/a}" "$3" "${4:--}" "${ratio:--}" "$status"
}
to_us() { awk -v v="$1" -v u="$2" 'BEGIN { f = (u == "ns") ? 0.001 : (u == "ms") ? 1000 : 1; printf "%.3f", v * f }'; }

echo
echo "== figures against their budgets (ratio = measured / budget)"
printf "%-52s %12s %-3s %10s %6s  %s\n" "figure" "measured" "" "budget" "ratio" ""
row "frame, largest board in play: median" "$(value bench_FrameBench BM_PlayFrame median_ms)" ms 2.0
row "frame, largest board in play: p99" "$(value bench_FrameBench BM_PlayFrame p99_ms)" ms 4.2
row "covering update after a pick, 150 tiles" "$(to_us $(time_of bench_BoardBench BM_CoveringUpdateAfterPick/150))" us ""
row "covering update after a pick, 300 tiles" "$(to_us $(time_of bench_BoardBench BM_CoveringUpdateAfterPick/300))" us 20
row "generate a 300-tile level (model)" "$(to_us $(time_of bench_BoardBench BM_GenerateLevel/300))" us 1000
row "dock: a pick into five tiles, no push, with match check" "$(to_us $(time_of bench_BoardBench BM_DockInsertAndMatchCheck/0))" us ""
row "dock: a pick pushing four tiles, with match check" "$(to_us $(time_of bench_BoardBench BM_DockInsertAndMatchCheck/4))" us ""
row "dock: three-alike check alone" "$(to_us $(time_of bench_BoardBench BM_DockMatchCheck))" us ""
row "load the largest board (270 tiles) in the game: median" "$(value bench_LoadBench BM_LoadLargestBoard median_ms)" ms 1.0
row "load the largest board (270 tiles) in the game: p99" "$(value bench_LoadBench BM_LoadLargestBoard p99_ms)" ms ""
row "start-up: first drawn frame" "$(measure startup_first_frame_ms)" ms 150
row "start-up: menu takes taps (no loading minimum)" "$(measure startup_menu_ready_ms)" ms 400
row "save: record-store write, main thread" "$(to_us $(time_of bench_SaveBench BM_SaveSnapshot/0))" us 200
row "save: preference record, main thread (no flush)" "$(to_us $(time_of bench_SaveBench BM_PreferenceRecordSave/0))" us 200
row "save: preference record with its flush, main thread" "$(to_us $(time_of bench_SaveBench BM_PreferenceRecordSave/1))" us 200
row "save: preference commit on the writer thread (waited)" "$(to_us $(time_of bench_SaveBench BM_PreferenceCommit))" us ""
row "analytics event, 30000 pending in the outbox, main thread" "$(to_us $(time_of bench_AnalyticsBench BM_TrackWithPendingOutbox/30000))" us 200
row "save size after an hour of bot play" "$save_bytes" B ""
row "memory: peak RSS over ten levels and menus" "$(value bench_MemoryBench BM_SessionMemory peak_rss_mb)" MB 150
row "memory: RSS at level 2" "$(value bench_MemoryBench BM_SessionMemory rss_level2_mb)" MB ""
row "memory: RSS at level 10" "$(value bench_MemoryBench BM_SessionMemory rss_level10_mb)" MB ""
row "memory: growth from level 2 to level 10 (want <= 0)" "$(value bench_MemoryBench BM_SessionMemory growth_2_to_10_mb)" MB ""
row "memory: live heap growth, level 2 to level 10" "$(value bench_MemoryBench BM_SessionMemory live_heap_growth_mb)" MB ""
row "memory: live heap growth over the replays of level 10" "$(value bench_MemoryBench BM_SessionMemory live_heap_growth_over_replays_mb)" MB ""
row "idle on the main menu, display rate (CPU %)" "$(measure idle_display_rate_cpu_percent)" "%" ""
row "idle on the main menu, battery-save rate (CPU %)" "$(measure idle_battery_save_cpu_percent)" "%" ""
echo
if [ $fails -eq 0 ]; then echo "bench: every budget met"; else echo "bench: $fails figure(s) over budget"; fi
