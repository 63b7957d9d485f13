#pragma once
// The game manager's states. Win and Lose are final: only Play, Pause, Wait
// or Stop leave them.
#include <cstdint>

namespace qv {

enum class GameState : int32_t { Play = 0, Pause = 1, Wait = 2, Stop = 3, Win = 4, Lose = 5 };

}  // namespace qv
