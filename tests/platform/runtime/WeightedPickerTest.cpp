/*
 * Checks weighted random draws with and without removal, the running total, and repeatability.
 * Every Random has a fixed seed, so the statistical test gives the same result on each run.
 */
#include "platform/runtime/WeightedPicker.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qv {
namespace {

TEST(WeightedPicker, DrawsInProportionToWeightAndNeverAZeroWeight) {
  WeightedPicker p;
  p.set(1, 1);
  p.set(2, 3);
  p.set(7, 0);
  Random random(42);
  std::map<int, int> counts;
  for (int i = 0; i < 40000; ++i) counts[*p.draw(random)]++;
  EXPECT_EQ(counts.count(7), 0u);
  // Key 2 holds 3 of the total weight of 4, so about 30000 of 40000 draws should be its own.
  EXPECT_NEAR(counts[2] / 40000.0, 0.75, 0.02);
  EXPECT_EQ(p.size(), 3u);  // drawing with replacement keeps every key
}

TEST(WeightedPicker, DrawingWithRemovalGivesEachKeyOnceThenRefuses) {
  WeightedPicker p;
  for (int k = 0; k < 5; ++k) p.set(k, k + 1);
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 5; ++i) {
    auto k = p.drawAndRemove(random);
    ASSERT_TRUE(k);
    EXPECT_TRUE(seen.insert(*k).second);
  }
  EXPECT_TRUE(p.exhausted());
  EXPECT_FALSE(p.drawAndRemove(random));
  EXPECT_FALSE(p.draw(random));
}

TEST(WeightedPicker, RefusesNegativeWeightsAndKeepsTheTotalAcrossChanges) {
  WeightedPicker p;
  EXPECT_FALSE(p.set(1, -1));
  EXPECT_TRUE(p.empty());
  p.set(1, 5);
  p.set(2, 5);
  p.set(1, 2);  // replaces, does not add
  // The new weight 2 took the place of 5, giving 2 + 5; a total of 12 would mean the old weight
  // was still counted.
  EXPECT_EQ(p.totalWeight(), 7);
  p.remove(2);
  EXPECT_EQ(p.totalWeight(), 2);
  p.set(1, 0);
  Random random(1);
  EXPECT_FALSE(p.draw(random));  // keys left, but nothing to win
}

TEST(WeightedPicker, TheSameSeedGivesTheSameDraws) {
  WeightedPicker p;
  for (int k = 0; k < 10; ++k) p.set(k * 3, 1 + k % 4);
  Random a(99), b(99);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(p.draw(a), p.draw(b));
}

}  // namespace
}  // namespace qv
