// The runtime owns its systems: one per type and runtime, made on first use, destroyed with the
// runtime after its scenes, newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

std::vector<std::string>* g_ends = nullptr;  // where the systems below note their end

template <int N>
class Probe : public RuntimeSystem {
 public:
  explicit Probe(Runtime& runtime) : runtime_(runtime) { runtime_.addSystem(*this); }
  ~Probe() override {
    runtime_.removeSystem(*this);
    if (g_ends) g_ends->push_back("probe" + std::to_string(N));
  }
  void onUpdate() override { ++updates; }
  Runtime& runtime() const { return runtime_; }
  int updates = 0;

 private:
  Runtime& runtime_;
};

// Notes, as its scene goes, whether its runtime's probe still exists.
class Witness : public Component {
 public:
  void onDestroy() override {
    if (g_ends) g_ends->push_back(runtime().findSystem<Probe<0>>() ? "witness saw probe0" : "witness saw nothing");
  }
};

using Systems = TestRuntime;

TEST_F(Systems, EachRuntimeHasItsOwnAndItGoesWithItsRuntime) {
  std::vector<std::string> ends;
  g_ends = &ends;
  EXPECT_EQ(rt->findSystem<Probe<0>>(), nullptr);
  Probe<0>& mine = rt->system<Probe<0>>();
  EXPECT_EQ(&rt->system<Probe<0>>(), &mine);
  EXPECT_EQ(rt->findSystem<Probe<0>>(), &mine);
  EXPECT_EQ(&mine.runtime(), rt.get());
  {
    Runtime other;
    EXPECT_EQ(other.findSystem<Probe<0>>(), nullptr);
    Probe<0>& theirs = other.system<Probe<0>>();
    EXPECT_NE(&theirs, &mine);
    EXPECT_EQ(&theirs.runtime(), &other);
    other.frame(0.1);
    EXPECT_EQ(theirs.updates, 1);
    EXPECT_EQ(mine.updates, 0);  // each steps with its own runtime only
    other.createScene("Other").createObject("W").addComponent<Witness>();
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"witness saw probe0", "probe0"}));
  // The other runtime's end left this one's system in place and working.
  EXPECT_EQ(rt->findSystem<Probe<0>>(), &mine);
  frames(1);
  EXPECT_EQ(mine.updates, 1);

  ends.clear();
  rt->system<Probe<1>>();
  make("W").addComponent<Witness>();
  rt.reset();
  EXPECT_EQ(ends, (std::vector<std::string>{"witness saw probe0", "probe1", "probe0"}));
  g_ends = nullptr;
}

}  // namespace
}  // namespace qv::testing
