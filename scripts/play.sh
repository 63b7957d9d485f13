#!/usr/bin/env bash
# Builds the player and plays the hammer game: in a window when a display is
# there (the menu first), otherwise as a headless demo that goes from the menu
# through level 1 (won with the real physics) to level 2 from a scripted input,
# saves screenshots along the way and says how it went.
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
demo=build/demo
mkdir -p "$shots" "$demo"
# A store of its own, fresh each time, so the demo always starts at level 1 and
# leaves the player's own progress alone.
prefs="$demo/prefs.db"
rm -f "$prefs" "$prefs-wal" "$prefs-shm" "$shots"/demo_*.png
echo "play: no display here; playing the menu and level 1 headless from assets/scripts/demo.jsonl"
status=0
"$qorva" play assets --headless --frames 1400 --prefs "$prefs" \
  --input assets/scripts/demo.jsonl \
  --screenshot "$shots/demo_{frame}.png" --at-frame 3,60,400,800,1000,1399 || status=$?
if [[ $status -ne 0 ]]; then
  echo "play: the run failed with status $status" >&2
  exit "$status"
fi
coins=$("$qorva" prefs get coins --prefs "$prefs")
level=$("$qorva" prefs get "hammerFake Progress" --prefs "$prefs")
echo "play: saved in $prefs: coins $coins, next level $level"
echo "play: screenshots (menu, level 1 in play, win panel, level 2):"
ls -1v "$shots"/demo_*.png
