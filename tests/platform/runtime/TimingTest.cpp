/*
 * Drives a runtime with chosen frame lengths and checks what fires when: operations called by
 * name, coroutine routines, posted work and physics steps. Timed calls find their operation
 * through the component's type, so the Timing fixture registers Counter's operations before a test
 * body starts. Waiter and SelfStopper suspend at each co_await and leave a record that the tests
 * compare after every batch of frames. The physics test stands apart and builds its own Runtime
 * for each step size.
 */
#include <gtest/gtest.h>

#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class Counter : public Component {
 public:
  int ticks = 0;
  std::vector<double> at;
  void Tick() {
    ++ticks;
    at.push_back(time().time);
  }
  void onDisable() override {}
  static void registerOps() {
    componentTypeOf<Counter>().addOperation({"Tick", ArgKind::None, [](Component& c, const Arg&) { static_cast<Counter&>(c).Tick(); }});
    // Takes a float so that callLater, which has no argument to give, can be seen to refuse it.
    componentTypeOf<Counter>().addOperation({"Takes", ArgKind::Float, [](Component&, const Arg&) {}});
  }
};

class Timing : public TestRuntime {
 protected:
  Timing() { Counter::registerOps(); }
  Counter& counter() { return make("c").addComponent<Counter>(); }
};

TEST_F(Timing, CallLaterFiresOnceInGameTime) {
  auto& c = counter();
  c.callLater("Tick", 0.5f);
  EXPECT_TRUE(c.isCalling("Tick"));
  // Stops 0.01 s short of the 0.5 s delay; the next 0.02 s crosses it, which pins the firing time
  // from both sides.
  advance(0.49, 0.01);
  EXPECT_EQ(c.ticks, 0);
  advance(0.02, 0.01);
  EXPECT_EQ(c.ticks, 1);
  EXPECT_FALSE(c.isCalling("Tick"));
  advance(1, 0.01);
  EXPECT_EQ(c.ticks, 1);
}

TEST_F(Timing, TimeScaleStretchesTimedCalls) {
  auto& c = counter();
  rt->time().timeScale = 0.5f;
  c.callLater("Tick", 1);
  frames(100, 0.01);  // 1 s of real time is 0.5 s of game time
  EXPECT_EQ(c.ticks, 0);
  // At half speed 201 frames of 0.01 s make 1.005 s of game time, just past the delay of 1 s.
  frames(101, 0.01);
  EXPECT_EQ(c.ticks, 1);
}

TEST_F(Timing, RepeatingCallsCatchUpWithoutDrift) {
  auto& c = counter();
  c.callRepeating("Tick", 0.1f, 0.1f);
  advance(1.0, 0.05);
  // Due times 0.1, 0.2 and so on to 1.0 make ten ticks, although each frame covers only half an
  // interval.
  EXPECT_EQ(c.ticks, 10);
  // A long frame runs every repeat it covers.
  rt->frame(0.3);
  // The single frame runs from 1.0 to 1.3 s and so covers the repeats due at 1.1, 1.2 and 1.3.
  EXPECT_EQ(c.ticks, 13);
}

TEST_F(Timing, CancelByNameOrAllAndSurviveDisabling) {
  auto& c = counter();
  c.callLater("Tick", 0.1f);
  c.callRepeating("Tick", 0.2f, 0.2f);
  c.cancelCalls("Tick");
  EXPECT_FALSE(c.isCalling());
  c.callLater("Tick", 0.1f);
  c.setEnabled(false);  // timed calls survive disabling
  advance(0.2);
  // Only the call made after the cancel counts; a survivor of the first two would push this above
  // 1.
  EXPECT_EQ(c.ticks, 1);
  c.callRepeating("Tick", 0.1f, 0.1f);
  c.cancelCalls();
  advance(0.5);
  EXPECT_EQ(c.ticks, 1);
}

TEST_F(Timing, CallsEndWithTheComponentAndBadNamesAreRefused) {
  auto& c = counter();
  c.callLater("Nope", 0.1f);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  c.callLater("Takes", 0.1f);
  EXPECT_EQ(log.count(LogLevel::Error), 2);
  c.callRepeating("Tick", 0.1f, 0.1f);
  c.object().destroy();
  advance(0.5);  // nothing fires on a freed component
  EXPECT_EQ(rt->timers().size(), 0u);
}

class Waiter : public Component {
 public:
  std::vector<std::string> steps;
  Routine run() {
    steps.push_back("start");
    co_await seconds(0.5);
    steps.push_back("half");
    co_await nextFrame();
    steps.push_back("next");
    co_await endOfFrame();
    steps.push_back("end");
    co_await nextPhysicsStep();
    steps.push_back("physics");
    co_await waitUntil([this] { return flag; });
    steps.push_back("flag");
    co_await realSeconds(1);
    steps.push_back("real");
  }
  bool flag = false;
};

TEST_F(Timing, RoutineWalksThroughEveryWait) {
  auto& w = make("w").addComponent<Waiter>();
  w.startRoutine(w.run());
  EXPECT_EQ(w.steps, (std::vector<std::string>{"start"}));  // runs to its first wait inside the call
  advance(0.5, 0.01);
  EXPECT_EQ(w.steps.back(), "half");
  frames(1, 0.01);
  // next frame, then the end of that same frame
  EXPECT_EQ(w.steps.size(), 4u);
  frames(3, 0.01);
  EXPECT_EQ(w.steps.back(), "physics");
  frames(5, 0.01);
  EXPECT_EQ(w.steps.back(), "physics");
  w.flag = true;
  frames(1, 0.01);
  EXPECT_EQ(w.steps.back(), "flag");
  rt->time().timeScale = 0;  // real seconds ignore the time scale
  // 101 frames of 0.01 s pass the one real second, while game time stands still.
  frames(101, 0.01);
  EXPECT_EQ(w.steps.back(), "real");
}

TEST_F(Timing, DeactivationEndsRoutinesButDisablingDoesNot) {
  auto& w = make("w").addComponent<Waiter>();
  w.startRoutine(w.run());
  w.setEnabled(false);
  advance(0.6);
  EXPECT_EQ(w.steps.back(), "physics");  // disabling the component did not stop it
  w.object().setActive(false);
  EXPECT_EQ(rt->routines().size(), 0u);
  w.object().setActive(true);
  w.flag = true;
  frames(10);
  EXPECT_EQ(w.steps.back(), "physics");
}

class SelfStopper : public Component {
 public:
  int after = 0;
  Routine run() {
    co_await nextFrame();
    // The coroutine cannot be torn down while its own code is running, so it carries on to the
    // next co_await: after reaches 1, and the second increment never happens.
    object().setActive(false);  // stops this very routine while it runs
    ++after;
    co_await nextFrame();
    ++after;
  }
};

TEST_F(Timing, ARoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
  auto& s = make("s").addComponent<SelfStopper>();
  s.startRoutine(s.run());
  frames(3);
  EXPECT_EQ(s.after, 1);
  EXPECT_EQ(rt->routines().size(), 0u);
}

TEST_F(Timing, PostedWorkRunsInTheFrameAfterTimedCalls) {
  std::vector<int> order;
  rt->post([&] { order.push_back(1); });
  // Work posted by posted work waits for the next frame, so a job that reposts itself cannot hold
  // a frame forever.
  rt->post([&] { rt->post([&] { order.push_back(3); }); order.push_back(2); });
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Timing, RandomRepeatsWithTheSameSeed) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    int x = a.range(0, 10);
    EXPECT_EQ(x, b.range(0, 10));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 10);
  }
  // An empty range has no value below its upper bound, so the lower bound comes back.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

class StepCounter : public Component {
 public:
  int steps = 0;
  void onPhysicsStep() override { ++steps; }
};

// A long frame catches up on its physics only to a cap; the rest is dropped, with a warning, so
// a slow frame cannot make the next one slower still.
TEST(PhysicsCatchUp, IsCappedPerFrameAndWarnsWhenItDrops) {
  LogCapture log;
  Log::setConsole(false);
  for (float step : {0.02f, 0.0001f}) {
    SCOPED_TRACE(step);
    ProjectSettings project;
    project.physicsStep = step;
    Runtime rt(project);
    auto& counter = rt.createScene("T", 0).createObject("o").addComponent<StepCounter>();
    rt.frame(1.0 / 60);
    counter.steps = 0;
    log.clear();
    rt.frame(1.0);
    if (step == 0.02f) {
      // The first frame leaves 1/60 s unspent, less than one step. Added to the third of a second
      // that counts of the long frame it makes 0.35 s, which holds 17 whole steps of 0.02 s.
      EXPECT_EQ(counter.steps, 17) << "the longest frame (a third of a second) loses nothing";
      EXPECT_EQ(log.count(LogLevel::Warning), 0);
    } else {
      EXPECT_EQ(counter.steps, kMaxPhysicsStepsPerFrame);
      // Of about 333 ms, 233 are dropped, so the capped steps covered about 100 ms, or 1000 steps
      // of 0.0001 s.
      EXPECT_TRUE(log.contains(LogLevel::Warning, "Physics fell 233 ms behind; the backlog is dropped"));
    }
    counter.steps = 0;
    log.clear();
    rt.frame(0.01);
    // A frame of 0.01 s is 100 of the small steps, plus at most one from a carried remainder.
    EXPECT_LE(counter.steps, step == 0.02f ? 1 : 101) << "the backlog is gone";
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    counter.steps = 0;
    rt.time().timeScale = 100;
    rt.frame(1.0 / 60);
    EXPECT_LE(counter.steps, kMaxPhysicsStepsPerFrame) << "a fast-forwarded frame is capped too";
  }
}

}  // namespace
}  // namespace qv::testing
