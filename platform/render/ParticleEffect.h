#pragma once
// A simple particle effect: a burst when it starts and, optionally, a steady
// emission for `duration` seconds (again and again with `loop`). Particles
// leave from the object's position in a cone around its up axis, then move on
// their own in world space under an optional gravity, shrinking or growing
// and fading from the start colour to the end colour over their life.
//
// Each play draws one number from the runtime's random source and runs on its
// own generator seeded with it (or with `seed` when that is not 0), so a run
// with the same seed gives the same particles, and a frame's particles never
// shift the random numbers the game itself draws.
#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0.1f;
  Color color;
};

class ParticleEffect final : public Component {
 public:
  float duration = 1;       // seconds of steady emission per cycle
  bool loop = false;
  bool playOnEnable = false;
  int burstCount = 10;      // particles at the start of each cycle
  float emissionRate = 0;   // particles per second during the cycle
  float lifetime = 1;
  float startSpeed = 2;
  float spreadAngle = 30;   // half-angle of the cone, degrees; 180 sprays every way
  float startSize = 0.1f;
  float endSize = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float gravityScale = 0;   // times the project's gravity
  int maxParticles = 200;
  int seed = 0;             // 0: draw one from the runtime's random source at each play
  int sortingOrder = 0;

  void play();
  // Moves the effect to a world position, then plays it.
  void playAt(Vec3 worldPosition);
  // Stops emitting; particles already out live on.
  void stop();
  // Removes every particle at once.
  void clear();

  // From play() until stop(), or until a cycle that does not loop has ended and its particles are gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since the current cycle began.
  float cycleTime() const { return cycleTime_; }

  // Advances the effect; onFrame calls it with the frame's game time.
  void simulate(float dt);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

  static void describe(Schema<ParticleEffect>& s);

 private:
  void emit(int count);
  void emitOne();
  float random01();

  std::vector<Particle> particles_;
  uint64_t rng_ = 0;
  float cycleTime_ = 0;
  int emittedInCycle_ = 0;  // by the rate, not counting the burst
  bool playing_ = false;
  bool emitting_ = false;
  int slot_ = -1;
};

}  // namespace qv
