#include "platform/runtime/Random.h"

namespace qv {

// Distributions are written out here because the standard ones may differ
// between library versions, and runs must repeat everywhere.
int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = engine_(); while (r >= limit);
  return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::value() { return float(double(engine_() >> 11) / double((1ull << 53) - 1)); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace qv
