/*
 * Builds a repeatable shake from sums of three sines per channel, with channels 0 to 2 for
 * position and 3 to 5 for rotation. Phases and rates are hashed from the seed, so the only state
 * that moves is phase_, which apply() advances before sampling.
 */
#include "platform/render/CameraNoise.h"

#include <cmath>
#include <cstdint>

#include "platform/schema/Schema.h"

namespace qv {
namespace {
uint64_t mix(uint64_t z) {
  z += 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays below
// 1.
float unit(uint64_t h) { return float(h >> 40) / float(1ull << 24); }

// Three octaves; weights sum to 1.75, so a channel stays within -1..1.
constexpr float kOctaveFrequency[3] = {1.0f, 2.13f, 4.37f};
constexpr float kOctaveWeight[3] = {1.0f, 0.5f, 0.25f};
}  // namespace

float CameraNoise::channel(int index) const {
  float sum = 0;
  for (int o = 0; o < 3; ++o) {
    // Index times 4 plus octave peaks at 5 * 4 + 2 = 22, below the 64 between seeds, so no two
    // inputs collide.
    uint64_t h = mix(uint64_t(uint32_t(seed)) * 64 + uint64_t(index) * 4 + uint64_t(o));
    float phase = 2 * kPi * unit(h);
    float rate = kOctaveFrequency[o] * (0.8f + 0.4f * unit(mix(h)));
    sum += kOctaveWeight[o] * std::sin(float(2 * kPi * phase_ * rate) + phase);
  }
  return sum / 1.75f;
}

Vec3 CameraNoise::positionShake() const { return {channel(0), channel(1), channel(2)}; }
Vec3 CameraNoise::rotationShake() const { return {channel(3), channel(4), channel(5)}; }

void CameraNoise::apply(RigState& state, float dt) {
  // Advances even at zero amplitude, so noise time keeps running while the shake is off.
  phase_ += double(dt) * frequency * frequencyGain;
  if (amplitudeGain == 0) return;
  Vec3 move = scale(positionAmplitude, positionShake()) * amplitudeGain;
  Vec3 turn = scale(rotationAmplitude, rotationShake()) * amplitudeGain;
  // The move is in camera axes, so rawRotation must already be set for this frame.
  state.positionCorrection += state.rawRotation * move;
  state.rotationCorrection = state.rotationCorrection * Quat::fromEuler(turn);
}

void CameraNoise::describe(Schema<CameraNoise>& s) {
  s.field("amplitudeGain", &CameraNoise::amplitudeGain)
      .field("frequencyGain", &CameraNoise::frequencyGain)
      .field("positionAmplitude", &CameraNoise::positionAmplitude)
      .field("rotationAmplitude", &CameraNoise::rotationAmplitude)
      .field("frequency", &CameraNoise::frequency)
      .field("seed", &CameraNoise::seed);
}

}  // namespace qv
