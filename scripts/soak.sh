#!/usr/bin/env bash
# Soaks the game with several chaos players side by side and sums up their summary lines.
#
#   scripts/soak.sh N MINUTES OUTDIR [FIRST_SEED] [BUILD_DIR]
#
# Player i (0 … N-1) starts at seed FIRST_SEED + i × 1000000 (default 5000000) and writes its
# failing runs to OUTDIR/p<i>/ and its output to OUTDIR/p<i>.log. BUILD_DIR (default
# build/release) holds the simmer and simmer-services to soak. Ctrl-C or SIGTERM stop every player
# early, each with its summary line. Pin it with taskset to keep it off reserved cores, for example
# `taskset -c 2-14 scripts/soak.sh 6 12 /tmp/soak`. The exit status is 1 when any player found a
# violation.
set -u

if [ $# -lt 3 ]; then
  echo "usage: $0 N MINUTES OUTDIR [FIRST_SEED] [BUILD_DIR]" >&2
  exit 2
fi
players="$1" minutes="$2" out="$3" first="${4:-5000000}" build="${5:-build/release}"
game="$build/simmer"
if [ ! -x "$game" ]; then
  echo "soak: no game at $game (build it with scripts/build.sh release)" >&2
  exit 2
fi
mkdir -p "$out"

pids=()
stop() {
  for pid in "${pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null
  done
}
trap stop INT TERM

start=$(date +%s)
for ((i = 0; i < players; i++)); do
  seed=$((first + i * 1000000))
  "$game" chaos --minutes "$minutes" --seed "$seed" --out "$out/p$i" >"$out/p$i.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  # A wait cut short by a trapped signal returns above 128; wait again for the player's own end.
  while true; do
    wait "$pid"
    rc=$?
    kill -0 "$pid" 2>/dev/null || break
  done
  [ "$rc" -eq 0 ] || status=1
done
wall=$(($(date +%s) - start))

for ((i = 0; i < players; i++)); do
  line=$(grep '^chaos: [0-9]* actions' "$out/p$i.log" | tail -n 1)
  echo "player $i (seed $((first + i * 1000000))): ${line:-no summary, see $out/p$i.log}"
  grep '^chaos: violation' "$out/p$i.log" | sed "s/^/player $i: /"
done
cat "$out"/p*.log | grep '^chaos: [0-9]* actions' | awk -v wall="$wall" '
  { a += $2; h += $4; r += $7; k += $9; l += $11; v += $14 }
  END { printf "soak: %d actions, %.1f game hours, %d restarts, %d kills, %d levels ended, %d violations (%d s wall)\n", a, h, r, k, l, v, wall }'
exit "$status"
