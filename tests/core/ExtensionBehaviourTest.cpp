/*
 * Checks in which frame phase a deferred action runs and what cancels it. The tests hand actions
 * to Extension_Behaviour through a Tracer component. Its late-frame marks and the marks of the
 * actions land in one shared trace, so their order there shows the phase in which an action ran.
 * Frame waits end with their object, while timed delays carry on after it.
 */
#include "core/Extension_Behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/CoreFixture.h"

namespace qv::testing {
namespace {

// Records the frame phases around a deferred action.
struct Tracer : Component {
  std::vector<std::string>* trace = nullptr;
  std::function<void(Tracer&)> inFirstFrame;
  void onFrame() override {
    // The callable is moved out before it is called, so it runs in one frame only and the member
    // is empty from then on.
    if (inFirstFrame) std::exchange(inFirstFrame, nullptr)(*this);
  }
  void onLateFrame() override { trace->push_back("late " + std::to_string(runtime().time().frameCount)); }
};

class ExtensionBehaviourTest : public CoreFixture {
 protected:
  Tracer& tracer() {
    auto& t = make("Tracer").addComponent<Tracer>();
    t.trace = &trace;
    return t;
  }
  std::function<void()> mark(std::string what) {
    return [this, what] { trace.push_back(what + " " + std::to_string(rt->time().frameCount)); };
  }
  std::vector<std::string> trace;
};

TEST_F(ExtensionBehaviourTest, DoAfterFramesWithZeroRunsInsideTheCall) {
  auto& t = tracer();
  bool ran = false;
  Extension_Behaviour::DoAfterFrames(t, [&] { ran = true; }, 0);
  EXPECT_TRUE(ran);
  ran = false;
  Extension_Behaviour::DoAfterFrames(t, [&] { ran = true; }, -3);
  EXPECT_TRUE(ran);
}

TEST_F(ExtensionBehaviourTest, DoAfterFramesWithTwoRunsAfterTheEndOfTheSecondFrame) {
  auto& t = tracer();
  t.inFirstFrame = [this](Tracer& self) { Extension_Behaviour::DoAfterFrames(self, mark("action"), 2); };
  frames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"late 1", "late 2", "action 2", "late 3"}));
}

TEST_F(ExtensionBehaviourTest, DoOnNextFrameRunsAtTheEndOfTheCurrentFrame) {
  auto& t = tracer();
  t.inFirstFrame = [this](Tracer& self) { Extension_Behaviour::DoOnNextFrame(self, mark("action")); };
  frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"late 1", "action 1", "late 2"}));
}

TEST_F(ExtensionBehaviourTest, AFrameWaitEndsWithoutRunningWhenItsObjectIsDeactivatedOrDestroyed) {
  auto& a = tracer();
  auto& b = tracer();
  int ran = 0;
  Extension_Behaviour::DoAfterFrames(a, [&] { ++ran; }, 3);
  Extension_Behaviour::DoOnNextFrame(b, [&] { ++ran; });
  frames(1);  // b's action ran at the end of this frame
  EXPECT_EQ(ran, 1);
  Extension_Behaviour::DoOnNextFrame(b, [&] { ++ran; });
  a.object().setActive(false);
  rt->destroy(b.object());
  // Reactivating a does not bring its wait back: the five frames that follow are more than the
  // three it asked for, yet the count stays put.
  a.object().setActive(true);
  frames(5);
  EXPECT_EQ(ran, 1);
}

TEST_F(ExtensionBehaviourTest, DoDelayedWaitsInGameOrRealTimeAndOutlivesTheComponent) {
  auto& t = tracer();
  int game = 0, real = 0;
  // At half scale, game time needs twice the frames. With 60 frames a second, 65 frames give 1.08
  // s of real time but 0.54 s of game time, so the two delays end far apart.
  rt->time().timeScale = 0.5f;
  Extension_Behaviour::DoDelayed(t, 1.0f, [&] { ++game; }, false);
  Extension_Behaviour::DoDelayed(t, 1.0f, [&] { ++real; }, true);
  rt->destroy(t.object());
  frames(55);  // 0.92 s of real time
  EXPECT_EQ(real, 0);
  frames(10);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  frames(60);  // 1.04 s of game time in all
  EXPECT_EQ(game, 1);
}

}  // namespace
}  // namespace qv::testing
