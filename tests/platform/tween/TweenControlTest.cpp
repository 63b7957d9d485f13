// Stopping, lost targets, callbacks that start tweens, handles and the
// system's own lifetime.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace qv::testing {
namespace {

TEST_F(Tweening, StopWhereItIsOrJumpToTheEnd) {
  Transform& held = object("held");
  Transform& finished = object("finished");
  int heldDone = 0, finishedDone = 0, callDone = 0;
  // With a linear ease, two frames of 0.25 s put both one-second moves at x = 5, halfway.
  TweenHandle hold = tw.move(held, {10, 0, 0}, 1.0).ease(EasingCurve::Linear).onComplete([&] { ++heldDone; });
  TweenHandle finish = tw.move(finished, {10, 0, 0}, 1.0).ease(EasingCurve::Linear).onComplete([&] { ++finishedDone; });
  TweenHandle call = tw.delayedCall(5, [&] { ++callDone; });
  steps(2);

  // A plain stop leaves the target where the last frame put it and drops the completion callback.
  hold.stop();
  EXPECT_FALSE(hold.running());
  EXPECT_EQ(held.position().x, 5);
  // stop(true) writes the end value and runs onComplete before it returns, so no frame is needed
  // in between.
  finish.stop(true);
  EXPECT_FALSE(finish.running());
  EXPECT_EQ(finished.position(), Vec3(10, 0, 0));
  EXPECT_EQ(finishedDone, 1);
  // Completing a delayed call runs its function at once, though 0.5 of its 5 seconds have passed.
  call.stop(true);
  EXPECT_EQ(callDone, 1);

  finish.stop(true);  // already ended: nothing runs twice
  // Two more seconds take the clock past the planned end of both moves, so a stopped tween that
  // was still alive would show here.
  steps(8);
  EXPECT_EQ(held.position().x, 5);
  EXPECT_EQ(heldDone, 0);
  EXPECT_EQ(finishedDone, 1);
  EXPECT_EQ(callDone, 1);
  EXPECT_EQ(tw.running(), 0u);
}

TEST_F(Tweening, CompletingBeforeTheFirstUpdateReadsTheStartFirst) {
  Transform& t = object("t", {1, 1, 1});
  float seen = -1;
  // The tween is still in its delay and has had no update, yet completing it has to work without
  // waiting for either.
  tw.move(t, {4, 0, 0}, 1.0).delay(3).stop(true);
  EXPECT_EQ(t.position(), Vec3(4, 0, 0));
  // Two back-and-forth passes run 2 to 8 and back to 2, so completing ends on the start value. As
  // seen begins at -1, the 2 also proves that the setter ran.
  tw.value(2, 8, 1.0, [&](float v) { seen = v; }).loops(2, LoopKind::BackAndForth).stop(true);
  EXPECT_EQ(seen, 2);
}

TEST_F(Tweening, DestroyedTargetEndsTheTweenQuietly) {
  SceneObject& doomed = make("doomed");
  Transform& survivor = object("survivor");
  int done = 0, updates = 0;
  TweenHandle h = tw.move(doomed.transform(), {10, 0, 0}, 1.0)
                      .onUpdate([&](float) { ++updates; })
                      .onComplete([&] { ++done; });
  tw.move(survivor, {10, 0, 0}, 1.0);
  steps(2);
  EXPECT_EQ(updates, 2);
  // Losing the target counts as neither completion nor error: updates stop, onComplete stays
  // silent, and the other tween carries on.
  doomed.destroy();
  steps(6);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(h.running());
  h.stop(true);  // nothing to complete any more
  EXPECT_EQ(done, 0);
  EXPECT_EQ(survivor.position(), Vec3(10, 0, 0));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The callbacks write into a component; once it is gone they must not run.
TEST_F(Tweening, TiedTweenEndsWithItsOwner) {
  class Gauge : public Component {
   public:
    float shown = 0;
  };
  Gauge& gauge = make("gauge").addComponent<Gauge>();
  int writes = 0, done = 0;
  // The setter holds a plain pointer that dangles once the component is destroyed. The tween has
  // no target of its own to watch, so tieTo is what ends it in time.
  Gauge* raw = &gauge;
  tw.value(0, 1, 1.0, [&writes, raw](float v) {
      ++writes;
      raw->shown = v;
    })
      .tieTo(gauge)
      .onComplete([&] { ++done; });
  steps(1);
  EXPECT_EQ(writes, 1);
  gauge.object().destroy();
  steps(6);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tw.running(), 0u);
}

TEST_F(Tweening, StopAllForOneTargetOrEverything) {
  Transform& a = object("a");
  Transform& b = object("b");
  class Owner : public Component {};
  Owner& owner = make("owner").addComponent<Owner>();
  TweenHandle a1 = tw.move(a, {1, 0, 0}, 1.0);
  TweenHandle a2 = tw.scale(a, {2, 2, 2}, 1.0);
  TweenHandle b1 = tw.move(b, {1, 0, 0}, 1.0);
  // A value tween accepts a null setter and then just keeps time. Being tied to owner is what lets
  // stopAll(owner) find it.
  TweenHandle tied = tw.value(0, 1, 1.0, nullptr).tieTo(owner);
  steps(1);
  Vec3 heldAt = a.position();
  // Stopping by target ends both the move and the scale on a, and leaves b alone.
  tw.stopAll(a);
  tw.stopAll(owner);
  EXPECT_FALSE(a1.running());
  EXPECT_FALSE(a2.running());
  EXPECT_FALSE(tied.running());
  EXPECT_TRUE(b1.running());
  steps(2);
  EXPECT_EQ(a.position(), heldAt);
  tw.stopAll();
  EXPECT_FALSE(b1.running());
  EXPECT_EQ(tw.running(), 0u);
}

TEST_F(Tweening, TweenStartedInACallbackMovesFromTheNextFrame) {
  Transform& t = object("t");
  int secondDone = 0;
  TweenHandle second;
  // This move lasts one frame, so its callback starts the second tween in the middle of an update.
  // That tween must wait for the next frame: y is 0 after the first step, 2.5 after the second and
  // 5 after the third.
  tw.move(t, {1, 0, 0}, kStep).onComplete([&] {
    second = tw.move(t, {1, 5, 0}, 0.5).ease(EasingCurve::Linear).onComplete([&] { ++secondDone; });
  });
  steps(1);
  EXPECT_EQ(t.position(), Vec3(1, 0, 0));
  EXPECT_TRUE(second.running());
  steps(1);
  EXPECT_NEAR(t.position().y, 2.5f, 1e-5f);
  steps(1);
  EXPECT_EQ(t.position(), Vec3(1, 5, 0));
  EXPECT_EQ(secondDone, 1);
}

TEST_F(Tweening, TweenStartedInAFrameHookMovesInThatFrame) {
  Transform& t = object("t");
  // The tween starts inside onFrame and has already covered a quarter of its way when the frame
  // ends, so tweens have to be updated after the frame hooks.
  t.object().addComponent<FrameRunner>().work = [&] { tw.move(t, {4, 0, 0}, 1.0).ease(EasingCurve::Linear); };
  steps(1);
  EXPECT_NEAR(t.position().x, 1, 1e-5f);
}

TEST_F(Tweening, ZeroAndBadDurationsEndInTheNextUpdate) {
  Transform& t = object("t");
  int done = 0;
  tw.move(t, {3, 0, 0}, 0).onComplete([&] { ++done; });
  tw.scale(t, {2, 2, 2}, -1).onComplete([&] { ++done; });
  // A distance of 1 at speed 5 takes 0.2 s, which fits in one frame once the negative delay is
  // dropped.
  tw.value(0, 1, 5, nullptr).bySpeed().delay(-2).onComplete([&] { ++done; });
  tw.move(t, {3, 0, 0}, 0).bySpeed().onComplete([&] { ++done; });
  // Even a tween with no time to run completes in an update, not inside the call that starts it,
  // so callbacks can still be chained on.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(log.contains(LogLevel::Error, "A tween's delay must be zero or more seconds, not -2; it starts without one"));
  steps(1);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(t.position(), Vec3(3, 0, 0));
  EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
  // Whether the number is a duration or a speed is not settled when the tween is made, since
  // bySpeed() may follow; these messages are therefore looked for after the update.
  EXPECT_TRUE(log.contains(LogLevel::Error, "A tween's duration must be zero or more seconds, not -1; it jumps to its end"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "A tween by speed needs a speed above 0, not 0; it jumps to its end"));
}

TEST_F(Tweening, ColourTweenWithoutItsFunctionsIsRefused) {
  TweenHandle h = tw.color(nullptr, [](Color) {}, Color{}, 1.0);
  // A refused tween still returns a handle, one that reports not running.
  EXPECT_FALSE(h.running());
  EXPECT_EQ(tw.running(), 0u);
  EXPECT_TRUE(log.contains(LogLevel::Error,
                           "A colour tween needs a function that reads the colour and one that writes it; none was started"));
}

TEST_F(Tweening, ThrowingCallbackEndsOnlyItsTween) {
  float other = 0;
  TweenHandle bad = tw.value(0, 1, 1.0, [](float) { throw std::runtime_error("boom"); });
  tw.value(0, 1, 1.0, [&](float v) { other = v; }).ease(EasingCurve::Linear);
  steps(2);
  EXPECT_FALSE(bad.running());
  EXPECT_EQ(other, 0.5f);
  // Two frames have run but one error is logged, so the tween ended at its first throw. The second
  // tween reached 0.5 undisturbed.
  EXPECT_EQ(log.count(LogLevel::Error, "Exception in a tween's callback: boom"), 1);
}

TEST_F(Tweening, OldHandleNeverReachesATweenThatReusedItsSlot) {
  TweenHandle first = tw.value(0, 1, kStep, nullptr);
  steps(1);
  EXPECT_FALSE(first.running());
  int secondDone = 0, strayDone = 0;
  TweenHandle second = tw.value(0, 1, 1.0, nullptr).onComplete([&] { ++secondDone; });
  // The calls go through the handle of an ended tween. If they reached the newer one, stop() would
  // end it and the replaced callback would count in strayDone.
  first.onComplete([&] { ++strayDone; }).ease(EasingCurve::InBounce).stop();
  EXPECT_TRUE(second.running());
  steps(4);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(strayDone, 0);

  // A handle that was never given a tween accepts the same chained calls and does nothing.
  TweenHandle none;
  EXPECT_FALSE(none.running());
  none.delay(1).stop(true);
}

TEST_F(Tweening, EachRuntimeGetsItsOwnSystem) {
  float value = -1;
  TweenHandle old = tw.value(0, 1, 1.0, [&](float v) { value = v; });
  // The handle outlives the runtime that made it. It must report not running, and stop(true) must
  // not call the setter, so value stays -1.
  rt.reset();
  EXPECT_FALSE(old.running());
  old.stop(true);
  EXPECT_EQ(value, -1);

  rt = std::make_unique<Runtime>();
  // The fixture's tw still refers to the system destroyed with the old runtime, so from here on
  // the test has to use fresh.
  Tweens& fresh = rt->system<Tweens>();
  EXPECT_EQ(fresh.running(), 0u);
  fresh.value(0, 1, 1.0, [&](float v) { value = v; }).ease(EasingCurve::Linear);
  rt->frame(kStep);
  EXPECT_EQ(value, 0.25f);
  EXPECT_EQ(&rt->system<Tweens>(), &fresh);
}

}  // namespace
}  // namespace qv::testing
