#pragma once
// Small choices a tween is made with.

namespace qv {

// How a rotation tween turns. Shortest slerps the quaternions, so it never
// turns more than 180 degrees. FullTurns interpolates the Euler angles
// themselves, so a tween from 0 to 360 degrees spins once around.
enum class TurnMode { Shortest, FullTurns };

// What a looping tween does at the end of each pass: jump back to the start
// and play again, or play the pass backwards.
enum class LoopKind { Repeat, BackAndForth };

enum class Axis { X = 0, Y = 1, Z = 2 };

}  // namespace qv
