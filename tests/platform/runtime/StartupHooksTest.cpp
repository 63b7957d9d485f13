/*
 * Checks that named hooks run once until the statics are reset, and that a seeded Random passed to
 * runOnce varies their order. Hooks outlive Statics::resetAll and capture test locals by
 * reference, so each test removes its names before it returns.
 */
#include "platform/runtime/StartupHooks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/runtime/Statics.h"

namespace qv {
namespace {

TEST(StartupHooks, EachRunsOncePerRunAndAgainAfterAReset) {
  int a = 0, b = 0;
  StartupHooks::add("test.a", [&] { ++a; });
  StartupHooks::add("test.b", [&] { ++b; });
  StartupHooks::add("test.a", [&] { a += 10; });  // replaces, does not add
  Statics::resetAll();
  StartupHooks::runOnce();
  StartupHooks::runOnce();
  // The second add under test.a replaced the first, so one run gives 0 + 10; 11 would mean both
  // ran, 20 that runOnce ran twice.
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(StartupHooks::hasRun());
  Statics::resetAll();
  EXPECT_FALSE(StartupHooks::hasRun());
  StartupHooks::runOnce();
  EXPECT_EQ(b, 2);
  StartupHooks::remove("test.a");
  StartupHooks::remove("test.b");
}

TEST(StartupHooks, AShuffleChangesTheOrderButRunsEveryHook) {
  std::string order;
  for (char c : std::string("abcdef")) StartupHooks::add(std::string("test.") + c, [&order, c] { order += c; });
  std::set<std::string> orders;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Statics::resetAll();
    order.clear();
    Random random(seed);
    StartupHooks::runOnce(&random);
    EXPECT_EQ(order.size(), 6u);
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);
  for (char c : std::string("abcdef")) StartupHooks::remove(std::string("test.") + c);
}

}  // namespace
}  // namespace qv
