#!/usr/bin/env bash
# The peer comparison: our frame-loop, timer, event and physics benchmarks
# against the same work in a Godot 3 project of our own (bench/peers/godot),
# timed inside Godot. Installs godot3-server when it is missing, runs the two
# sides alternately (ours first in odd rounds, Godot first in even ones, so a
# drift in the machine's load falls on both), and prints the medians and
# our / peer ratios.
#
#   scripts/bench-peers.sh [--rounds N] [--out DIR] [--no-build]
#
# N is at least 3 (default 3). DIR defaults to build/bench/peers-<time>.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

rounds=3
out=""
build=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "bench-peers: unknown option $1" >&2; exit 2 ;;
  esac
done
if ! [[ "$rounds" =~ ^[0-9]+$ ]] || [[ "$rounds" -lt 3 ]]; then
  echo "bench-peers: --rounds needs a whole number of at least 3 (the machine is noisy)" >&2
  exit 2
fi
out="${out:-build/bench/peers-$(date +%Y%m%d-%H%M%S)}"
mkdir -p "$out"
out=$(cd "$out" && pwd)

if ! command -v godot3-server >/dev/null 2>&1; then
  if [[ $(id -u) -eq 0 ]]; then as_root=(); elif command -v sudo >/dev/null 2>&1; then as_root=(sudo); else
    echo "bench-peers: godot3-server is missing; run as root or install sudo" >&2
    exit 1
  fi
  echo "bench-peers: installing godot3-server"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends godot3-server
fi

bin="$root/build/bench/bench"
if [[ "$build" -eq 1 ]]; then
  cmake --preset bench >/dev/null
  cmake --build build/bench -j8 --target bench_frame_loop bench_timers bench_events bench_physics bench_summary
fi

# Our side of one round: the cases the peer also runs, each with its baseline.
run_ours() {
  local dir="$1"
  local -a cases=(
    "bench_frame_loop:BM_Frame"
    "bench_timers:BM_TimedCallsFiring|BM_EmptyFrame"
    "bench_events:BM_CallbackSlotRaise"
    "bench_physics:BM_BoxDropModuleVsRawBullet"
  )
  for c in "${cases[@]}"; do
    local program="${c%%:*}" filter="${c#*:}"
    echo "  ours: $program"
    (cd "$dir" && "$bin/$program" --benchmark_filter="$filter" --benchmark_out="$dir/$program.json" \
      --benchmark_out_format=json >"$dir/$program.log" 2>&1) || echo "  ours: $program failed; see $dir/$program.log" >&2
  done
}

# The peer's side: every case, and the empty scene whose frame is subtracted.
# --fixed-fps 60 makes each frame one 60 Hz physics step and keeps Godot from
# sleeping between frames.
run_godot() {
  local dir="$1"
  for c in empty frame10k frame100k idle100k timers signals physics; do
    echo "  godot: $c"
    timeout 600 godot3-server --path "$root/bench/peers/godot" --fixed-fps 60 --case="$c" \
      >"$dir/godot-$c.log" 2>&1 || echo "  godot: $c failed; see $dir/godot-$c.log" >&2
    grep '^QVPEER ' "$dir/godot-$c.log" | sed 's/^QVPEER //' >"$dir/godot-$c.json" || rm -f "$dir/godot-$c.json"
  done
}

for ((r = 1; r <= rounds; ++r)); do
  dir="$out/round-$r"
  mkdir -p "$dir"
  echo "bench-peers: round $r of $rounds"
  if ((r % 2)); then run_ours "$dir"; run_godot "$dir"; else run_godot "$dir"; run_ours "$dir"; fi
done

echo "bench-peers: results in $out; $(nproc) cores"
"$bin/bench_summary" --peers "$out"
