// The application's pause and focus: components hear them through their
// hooks, and while the application is paused or unfocused game time, timed
// calls and physics steps hold; frames, unscaled and real time go on, and the
// time scale stays as the game set it.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class Watcher : public Component {
 public:
  int frames = 0, steps = 0, rings = 0;
  std::vector<std::string> heard;
  void onFrame() override { ++frames; }
  void onPhysicsStep() override { ++steps; }
  void onAppPause(bool paused) override { heard.push_back(paused ? "paused" : "resumed"); }
  void onAppFocus(bool focused) override { heard.push_back(focused ? "focused" : "unfocused"); }
  void Ring() { ++rings; }
};

// Reports a change in a given frame's input step, as an input script does.
class InputAt : public RuntimeSystem {
 public:
  InputAt(Runtime& rt, uint64_t frame, std::function<void()> change) : rt_(rt), frame_(frame), change_(std::move(change)) {
    rt_.addSystem(*this);
  }
  ~InputAt() override { rt_.removeSystem(*this); }
  void onInput() override {
    if (rt_.time().frameCount == frame_) change_();
  }

 private:
  Runtime& rt_;
  uint64_t frame_;
  std::function<void()> change_;
};

class AppPause : public TestRuntime {
 protected:
  AppPause() {
    componentTypeOf<Watcher>().addOperation({"Ring", ArgKind::None, [](Component& c, const Arg&) { static_cast<Watcher&>(c).Ring(); }});
    watcher = &make("Watcher").addComponent<Watcher>();
    frames(1, kStep);
  }
  static constexpr double kStep = 0.02;  // one physics step per frame
  Watcher* watcher = nullptr;
};

TEST_F(AppPause, PausedOrUnfocusedTheGameHoldsAndGoesOnAfterwards) {
  const std::vector<std::pair<const char*, std::function<void(Runtime&, bool)>>> holds = {
      {"paused", [](Runtime& rt, bool on) { rt.setAppPaused(on); }},
      {"unfocused", [](Runtime& rt, bool on) { rt.setAppFocused(!on); }},
  };
  for (auto& [name, hold] : holds) {
    SCOPED_TRACE(name);
    rt->time().timeScale = 0.5f;
    watcher->callLater("Ring", 0.05f);
    const Time before = rt->time();
    const int framesBefore = watcher->frames, stepsBefore = watcher->steps;
    hold(*rt, true);
    frames(20, kStep);
    EXPECT_EQ(rt->time().time, before.time);
    EXPECT_EQ(rt->time().sinceSceneLoad, before.sinceSceneLoad);
    EXPECT_EQ(rt->time().delta, 0.0f);
    EXPECT_EQ(watcher->steps, stepsBefore) << "no physics step";
    EXPECT_EQ(watcher->rings, 0) << "timed calls wait in game time";
    EXPECT_EQ(watcher->frames, framesBefore + 20) << "frames go on";
    EXPECT_NEAR(rt->time().unscaledTime - before.unscaledTime, 0.4, 1e-9);
    EXPECT_NEAR(rt->time().realTime - before.realTime, 0.4, 1e-9);
    EXPECT_EQ(rt->time().timeScale, 0.5f);

    hold(*rt, false);
    frames(10, kStep);  // 0.1 s of game time at half speed
    EXPECT_NEAR(rt->time().time - before.time, 0.1, 1e-6);
    EXPECT_EQ(watcher->rings, 1);
    EXPECT_EQ(watcher->steps, stepsBefore + 5);
    watcher->rings = 0;
  }
  EXPECT_EQ(watcher->heard, (std::vector<std::string>{"paused", "resumed", "unfocused", "focused"}));
}

TEST_F(AppPause, TheGameHoldsUntilThePauseAndTheFocusAreBothBack) {
  rt->setAppPaused(true);
  rt->setAppFocused(false);
  rt->setAppPaused(false);
  const double before = rt->time().time;
  frames(5, kStep);
  EXPECT_EQ(rt->time().time, before);
  rt->setAppFocused(true);
  frames(5, kStep);
  EXPECT_NEAR(rt->time().time - before, 0.1, 1e-6);
}

TEST_F(AppPause, APauseReportedInAFramesInputStepHoldsThatFrame) {
  const uint64_t next = rt->time().frameCount + 1;
  InputAt pause(*rt, next, [this] { rt->setAppPaused(true); });
  InputAt resume(*rt, next + 3, [this] { rt->setAppPaused(false); });
  const int steps = watcher->steps;
  frames(3, kStep);
  EXPECT_EQ(watcher->steps, steps);
  frames(1, kStep);
  EXPECT_EQ(watcher->steps, steps + 1) << "the resume frees its own frame";
  EXPECT_FLOAT_EQ(rt->time().delta, float(kStep));
}

}  // namespace
}  // namespace qv::testing
