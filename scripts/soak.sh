#!/usr/bin/env bash
# One hour of simulated play, headless: a scripted loop from the menu into the sequencer's
# level, a swing, a win, the next level, a swing, and back to the menu, over and over. Samples
# the player's resident size twice a second and sums up the log's warnings and errors.
#
#   bash scripts/soak.sh [build dir (build/default)] [game seconds (3600)]
#
# Prints the resident-size curve (seconds of wall time, MiB) and exits non-zero when the run
# fails, a scripted event cannot be carried out, or the resident size after warm-up grows by
# more than 10%.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
seconds=${2:-3600}
qorva="$build/apps/qorva/qorva"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A cycle of 24 game seconds; loads end in the frame that asks for them in headless runs.
cycle=24
script="$work/soak.jsonl"
for ((t = 1; t + cycle < seconds; t += cycle)); do
  cat <<LINES
{"time": $t, "event": "call", "object": "Canvas/PlayButton", "op": "click"}
{"time": $((t + 1)).2, "event": "finger_down", "id": 0, "x": 1040, "y": 1500}
{"time": $((t + 6)), "event": "finger_up", "id": 0}
{"time": $((t + 8)), "event": "call", "object": "GameManager", "component": "GameManager", "op": "WinGame"}
{"time": $((t + 9)), "event": "call", "object": "Hud/WinPanel/Bonus", "op": "click"}
{"time": $((t + 10)), "event": "call", "object": "Hud/WinPanel/Next", "op": "click"}
{"time": $((t + 11)), "event": "finger_down", "id": 0, "x": 40, "y": 1500}
{"time": $((t + 17)), "event": "finger_up", "id": 0}
{"time": $((t + 20)), "event": "call", "object": "Loader", "component": "Behaviour_SceneLoader", "op": "LoadSceneNew", "arg": 0}
LINES
done > "$script"

start=$(date +%s)
"$qorva" play assets --headless --seconds "$seconds" --seed 1 --clock=2026-03-14T15:00:00Z \
  --prefs "$work/prefs.db" --input "$script" --log "$work/log.jsonl" > "$work/out.txt" 2> "$work/err.txt" &
pid=$!
echo "wall_s rss_MiB"
rss=()
while kill -0 "$pid" 2> /dev/null; do
  kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2> /dev/null || true)
  if [[ -n "$kb" ]]; then
    rss+=("$kb")
    awk -v t="$(($(date +%s) - start))" -v kb="$kb" 'BEGIN {printf "%d %.1f\n", t, kb / 1024}'
  fi
  sleep 0.5
done
status=0
wait "$pid" || status=$?
echo "wall time: $(($(date +%s) - start)) s, exit status $status"
cat "$work/out.txt"
cat "$work/err.txt" >&2

echo "log: $(wc -l < "$work/log.jsonl") entries; warnings and errors by text:"
grep -E '"level": ?"(warning|error)"' "$work/log.jsonl" | sed -E 's/.*"message": ?"([^"]*)".*/\1/' | sort | uniq -c | sort -rn | head -20 || true

# Flat after warm-up: the last sample against the one a fifth of the way in.
n=${#rss[@]}
if ((n >= 5)); then
  warm=${rss[$((n / 5))]}
  last=${rss[$((n - 1))]}
  echo "resident after warm-up: $warm KiB, at the end: $last KiB"
  if ((last * 10 > warm * 11)); then
    echo "soak: the resident size grew by more than 10% after warm-up" >&2
    status=1
  fi
fi
exit "$status"
