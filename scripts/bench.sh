#!/usr/bin/env bash
# Builds the `bench` preset (release with symbols), runs every benchmark
# program with a JSON report, runs the peer comparison, and prints one
# summary: every figure, its baseline and ratio, and the goals.
#
#   scripts/bench.sh [--no-peers] [--rounds N]
#
# --no-peers skips the comparison with Godot (its goals then read "not run");
# N is the number of alternating peer rounds (default 3). Reports and logs go
# to build/bench/results/<time>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

peers=1
rounds=3
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-peers) peers=0; shift ;;
    --rounds) rounds="$2"; shift 2 ;;
    *) echo "bench: unknown option $1" >&2; exit 2 ;;
  esac
done

cmake --preset bench >/dev/null
if ! cmake --build build/bench -j8 >build/bench/build.log 2>&1; then
  tail -40 build/bench/build.log >&2
  echo "bench: the build failed; see build/bench/build.log" >&2
  exit 1
fi

out="$root/build/bench/results/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$out/suite"
bin="$root/build/bench/bench"
programs=(bench_frame_loop bench_unload bench_timers bench_events bench_physics bench_scene_load bench_prefs bench_hammer bench_render bench_agents)
failed=()
for p in "${programs[@]}"; do
  echo "bench: $p"
  # Run from the results folder: the scene and prefs cases write their files there.
  if ! (cd "$out/suite" && "$bin/$p" --benchmark_out="$out/suite/$p.json" --benchmark_out_format=json \
    >"$out/suite/$p.log" 2>&1); then
    failed+=("$p")
    echo "bench: $p failed; see $out/suite/$p.log" >&2
  fi
done

summary=(--suite "$out/suite")
if [[ "$peers" -eq 1 ]]; then
  bash scripts/bench-peers.sh --no-build --rounds "$rounds" --out "$out/peers" >"$out/peers.log" 2>&1 ||
    { failed+=(peers); echo "bench: the peer comparison failed; see $out/peers.log" >&2; }
  summary+=(--peers "$out/peers")
fi

echo
echo "bench: $(nproc) cores; reports and logs in $out"
"$bin/bench_summary" "${summary[@]}"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "bench: failed: ${failed[*]}" >&2
  exit 1
fi
