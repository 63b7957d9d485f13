#!/usr/bin/env bash
# Builds the player and plays the hammer game: in a window when a display is
# there (the menu first), otherwise as a headless demo that plays level 1 from
# a scripted input, saves screenshots along the way and says how it went.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release --target qorva -j"$(nproc)"
qorva=build/release/apps/qorva/qorva

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: opening the game window (drag the on-screen joystick to point the hammer)"
  exec "$qorva" play assets
fi

shots="${QORVA_SCREENSHOTS:-build/screenshots}"
mkdir -p "$shots"
echo "play: no display here; playing level 1 headless from assets/scripts/level1_win.jsonl"
status=0
"$qorva" play assets --scene Level1 --headless --seconds 20 \
  --input assets/scripts/level1_win.jsonl \
  --screenshot "$shots/level1_{frame}.png" --at-frame 60,345,700,1000,1190 || status=$?
if [[ $status -eq 0 ]]; then
  echo "play: the run finished cleanly; screenshots:"
  ls -1 "$shots"/level1_*.png
else
  echo "play: the run failed with status $status" >&2
fi
exit "$status"
