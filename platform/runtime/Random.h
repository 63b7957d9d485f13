#pragma once
// The one seedable source of randomness; runs with the same seed repeat.
#include <cstdint>
#include <random>

namespace qv {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
  void setSeed(uint64_t seed) { engine_.seed(seed); seed_ = seed; }
  uint64_t seed() const { return seed_; }
  uint64_t next() { return engine_(); }
  // Uniform in [minInclusive, maxExclusive); returns min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Uniform in [min, max].
  float range(float min, float max);
  // Uniform in [0, 1].
  float value();

 private:
  std::mt19937_64 engine_;
  uint64_t seed_ = 0;
};

}  // namespace qv
