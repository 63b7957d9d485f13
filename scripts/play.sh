#!/usr/bin/env bash
# Builds the player and plays the hammer game. Until rendering exists the game
# runs headless for ten seconds of game time and reports how it went.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release --target qorva -j"$(nproc)"

echo "play: running the game (headless, 10 s of game time, prefs in your data folder)"
status=0
build/release/apps/qorva/qorva play assets --headless --seconds 10 || status=$?
if [[ $status -eq 0 ]]; then
  echo "play: the run finished cleanly"
else
  echo "play: the run failed with status $status" >&2
fi
exit "$status"
