#pragma once
// The wait of the player and enemy references: a scene's game manager may be
// created after them, so they look for it at each of up to 1000 frame ends.
#include <functional>

#include "platform/runtime/Routine.h"

namespace qv {

class GameManager;

inline constexpr int kGameManagerWaitFrames = 1000;

// Runs `found` with the manager as soon as one exists (at once when it already
// does); logs an error and ends when none appeared within the wait.
Routine waitForGameManager(std::function<void(GameManager&)> found);

}  // namespace qv
