#pragma once
#include <cstdint>

namespace qv {

// Frame timing, read by components through the runtime. Game time stretches
// with timeScale; unscaled and real time do not.
struct Time {
  float delta = 0;           // game seconds of this frame
  float unscaledDelta = 0;   // the same before the time scale
  float physicsStep = 0.02f; // fixed step of the physics
  float timeScale = 1;
  float maximumDelta = 1.0f / 3.0f;  // a longer frame is clamped to this
  double time = 0;           // game seconds since start
  double unscaledTime = 0;
  double realTime = 0;       // wall seconds since start (fixed steps headless)
  double sinceSceneLoad = 0; // game seconds since the last scene load completed
  double physicsTime = 0;    // game time of the last physics step
  uint64_t frameCount = 0;
  bool inPhysicsStep = false;
};

}  // namespace qv
