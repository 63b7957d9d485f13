// What tweens write, and when.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace qv::testing {
namespace {

// The duration of 0.7 s is not a whole number of frames: the third frame reaches 0.75 s, so the
// tweens must land on the end value instead of running past it. Exact comparisons catch an end
// value that was computed rather than assigned.
TEST_F(Tweening, EveryKindLandsExactlyOnItsEndAndCompletesOnce) {
  // Start values that are not 0, so "start + (end - start) * 1" would miss the end.
  Transform& mover = object("mover", {0.1f, 0.7f, -3.3f});
  Transform& turner = object("turner");
  Transform& grower = object("grower");
  grower.setLocalScale({0.9f, 0.15f, 0.6f});
  Color colour{0.9f, 0.15f, 0.6f, 1};
  float value = 0;
  const Vec3 moveTo{1.1f, -2.3f, 7.7f};
  const Quat turnTo = Quat::fromEuler({10, 33.3f, 70}).normalized();
  const Vec3 growTo{0.3f, 2.2f, 1.7f};
  const Color colourTo{0.1f, 0.7f, 0.35f, 0.5f};
  int done[5] = {};

  tw.move(mover, moveTo, 0.7).onComplete([&] {
    ++done[0];
    EXPECT_EQ(mover.position(), moveTo);  // the end value is set before completion runs
  });
  tw.rotate(turner, turnTo, 0.7).onComplete([&] { ++done[1]; });
  tw.scale(grower, growTo, 0.7).onComplete([&] { ++done[2]; });
  tw.color([&] { return colour; }, [&](Color c) { colour = c; }, colourTo, 0.7).onComplete([&] { ++done[3]; });
  tw.value(0.3f, -4.4f, 0.7, [&](float v) { value = v; }).onComplete([&] { ++done[4]; });
  EXPECT_EQ(tw.running(), 5u);

  steps(2);
  // At 0.5 of 0.7 seconds nothing is complete, and the values lie strictly between start and end.
  for (int d : done) EXPECT_EQ(d, 0);
  EXPECT_GT(value, -4.4f);
  EXPECT_LT(value, 0.3f);
  EXPECT_LT(colour.g, 0.7f);
  EXPECT_GT(colour.g, 0.15f);
  EXPECT_GT(angleBetween(turner.rotation(), turnTo), 1.0f);

  steps(1);
  EXPECT_EQ(mover.position(), moveTo);
  // Compared by angle, because q and -q describe the same rotation though their components differ.
  EXPECT_NEAR(angleBetween(turner.rotation(), turnTo), 0.0f, 1e-3f);
  EXPECT_EQ(grower.localScale(), growTo);
  EXPECT_EQ(colour, colourTo);
  EXPECT_EQ(value, -4.4f);
  EXPECT_EQ(tw.running(), 0u);

  // Another second of frames shows that completion does not repeat.
  steps(4);
  for (int d : done) EXPECT_EQ(d, 1);
}

TEST_F(Tweening, DefaultEaseIsEaseOutQuadratic) {
  struct Case {
    bool setEase;
    EasingCurve ease;
    float atHalfTime;
  };
  // Halfway through a move of 10, OutQuad gives 0.75, Linear 0.5 and InQuad 0.25. The first row
  // never calls ease(), so its Linear entry is not used and 7.5 comes from the default.
  const Case cases[] = {{false, EasingCurve::Linear, 7.5f}, {true, EasingCurve::Linear, 5.0f}, {true, EasingCurve::InQuad, 2.5f}};
  std::vector<Transform*> targets;
  for (const Case& c : cases) {
    Transform& t = object("t");
    TweenHandle h = tw.move(t, {10, 0, 0}, 1.0);
    if (c.setEase) h.ease(c.ease);
    targets.push_back(&t);
  }
  steps(2);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(targets[i]->position().x, cases[i].atHalfTime, 1e-5f) << i;
}

TEST_F(Tweening, WorldAndLocalMovesUnderAParent) {
  Transform& parent = object("parent", {10, 0, 0});
  Transform& world = object("world");
  Transform& local = object("local");
  world.setParent(&parent, false);
  local.setParent(&parent, false);
  tw.move(world, {1, 0, 0}, 0.5);
  // The last argument makes the end a local position. Under a parent at x = 10, a world end of 1
  // means local -9, while a local end of 1 means world 11.
  tw.move(local, {1, 0, 0}, 0.5, true);
  steps(2);
  expectVec(world.position(), {1, 0, 0});
  expectVec(world.localPosition(), {-9, 0, 0});
  expectVec(local.localPosition(), {1, 0, 0});
  expectVec(local.position(), {11, 0, 0});
}

TEST_F(Tweening, OneAxisMoveLeavesTheOtherAxesToOtherCode) {
  Transform& part = object("part", {1, 2, 3});
  // Halfway from 2 to -0.2 is 0.9.
  tw.moveAxis(part, Axis::Y, -0.2f, 0.5, true).ease(EasingCurve::Linear);
  steps(1);
  expectVec(part.localPosition(), {1, 0.9f, 3});
  // Other code changes x and z while the tween runs. The next step must keep 5 and 6, so the tween
  // may not write back a whole position remembered from its start.
  part.setLocalPosition({5, part.localPosition().y, 6});
  steps(1);
  EXPECT_EQ(part.localPosition(), Vec3(5, -0.2f, 6));
}

TEST_F(Tweening, ShortestWayAgainstFullTurns) {
  Transform& shortest = object("shortest");
  Transform& full = object("full");
  Transform& spin = object("spin");
  Transform& noSpin = object("noSpin");
  // By the shortest way, 270 is a turn of -90, so halfway is -45; with full turns it is 135. A
  // target of 360 is a whole spin in one mode and no movement in the other.
  tw.rotateEuler(shortest, {0, 270, 0}, 1.0, TurnMode::Shortest).ease(EasingCurve::Linear);
  tw.rotateEuler(full, {0, 270, 0}, 1.0, TurnMode::FullTurns).ease(EasingCurve::Linear);
  tw.rotateEuler(spin, {0, 360, 0}, 1.0, TurnMode::FullTurns).ease(EasingCurve::Linear);
  tw.rotateEuler(noSpin, {0, 360, 0}, 1.0, TurnMode::Shortest).ease(EasingCurve::Linear);

  steps(1);
  expectYaw(spin, 90);
  steps(1);
  expectYaw(shortest, -45);  // 270 is 90 the other way round
  expectYaw(full, 135);
  expectYaw(spin, 180);
  // Checked at half time, when a full spin would be at 180; at the end both modes look the same.
  EXPECT_NEAR(angleBetween(noSpin.rotation(), Quat::identity()), 0.0f, 1e-3f);
  steps(1);
  expectYaw(spin, 270);
  steps(1);
  // Yaw is compared on the circle, so -90 also passes as 270.
  expectYaw(shortest, 270);
  expectYaw(full, 270);
  EXPECT_NEAR(angleBetween(spin.rotation(), Quat::identity()), 0.0f, 1e-3f);
}

TEST_F(Tweening, RotationsOvershootWithCurvesThatDo) {
  Transform& t = object("t");
  tw.rotateEuler(t, {0, 90, 0}, 1.0).ease(EasingCurve::OutBack);
  steps(3);
  // About 95.8 degrees, beyond the target. An interpolation that clamps its factor to 1 would stay
  // at 90.
  expectYaw(t, 90 * 1.0641365f);  // OutBack at 0.75
  steps(1);
  expectYaw(t, 90);
}

TEST_F(Tweening, SpeedBasedDurationIsDistanceOverSpeed) {
  Transform& mover = object("mover", {0, 0, 0});
  Transform& turner = object("turner");
  int moved = 0, turned = 0;
  // With bySpeed the third number is units per second: 10 units at 5 take 2 s, or 8 frames. For
  // the rotation it is degrees per second, so 90 at 30 take 3 s, or 12 frames.
  tw.move(mover, {10, 0, 0}, 5).bySpeed().ease(EasingCurve::Linear).onComplete([&] { ++moved; });
  tw.rotateEuler(turner, {0, 90, 0}, 30).bySpeed().ease(EasingCurve::Linear).onComplete([&] { ++turned; });
  steps(4);
  EXPECT_NEAR(mover.position().x, 5, 1e-5f);
  expectYaw(turner, 30);
  steps(3);
  EXPECT_EQ(moved, 0);
  steps(1);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(mover.position(), Vec3(10, 0, 0));
  steps(3);
  EXPECT_EQ(turned, 0);
  steps(2);  // 90 degrees at 30 per second, give or take the rounding of the angle
  EXPECT_EQ(turned, 1);
  expectYaw(turner, 90);
}

TEST_F(Tweening, DelayWaitsAndTheStartIsReadWhenItEnds) {
  Transform& t = object("t");
  tw.move(t, {4, 0, 0}, 1.0).delay(0.5).ease(EasingCurve::Linear);
  steps(1);
  EXPECT_EQ(t.position(), Vec3(0, 0, 0));
  t.setPosition({2, 0, 0});  // moved by other code while the tween waits
  steps(3);
  // Half a second after the delay, the move is halfway from 2 to 4. Had the start been read when
  // the tween was made, x would be 2 here.
  EXPECT_NEAR(t.position().x, 3, 1e-5f);
  steps(2);
  EXPECT_EQ(t.position(), Vec3(4, 0, 0));
}

TEST_F(Tweening, DelayedCallsRunOnceAndNeverInsideTheCall) {
  int soon = 0, later = 0;
  tw.delayedCall(0, [&] { ++soon; });
  tw.delayedCall(0.5, [&] { ++later; });
  // A delay of zero still waits for the next update, so the caller's own code finishes first.
  EXPECT_EQ(soon, 0);
  steps(1);
  EXPECT_EQ(soon, 1);
  EXPECT_EQ(later, 0);
  steps(1);
  EXPECT_EQ(later, 1);
  steps(4);
  EXPECT_EQ(soon, 1);
  EXPECT_EQ(later, 1);
}

TEST_F(Tweening, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  float game = -1, real = -1;
  int gameCalls = 0, realCalls = 0;
  tw.value(0, 1, 1.0, [&](float v) { game = v; }).ease(EasingCurve::Linear);
  tw.value(0, 1, 1.0, [&](float v) { real = v; }).ease(EasingCurve::Linear).realTime();
  tw.delayedCall(0, [&] { ++gameCalls; });
  tw.delayedCall(0.5, [&] { ++realCalls; }, true);
  rt->time().timeScale = 0;
  steps(2);
  // The frozen tween is not updated at all: a setter called with progress 0 would have replaced -1
  // by 0. A game-time call with zero delay waits as well.
  EXPECT_EQ(game, -1);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(real, 0.5f);
  EXPECT_EQ(realCalls, 1);

  rt->time().timeScale = 2;
  steps(1);
  // At scale 2 a frame of 0.25 s counts as 0.5 s of game time, while the real-time tween advances
  // by 0.25 as before.
  EXPECT_EQ(game, 0.5f);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_EQ(real, 0.75f);
}

TEST_F(Tweening, LoopsRepeatOrPlayBack) {
  std::vector<float> restart, backAndForth;
  int restartDone = 0, backDone = 0, foreverDone = 0;
  tw.value(0, 1, 1.0, [&](float v) { restart.push_back(v); }).ease(EasingCurve::Linear).loops(3).onComplete([&] { ++restartDone; });
  tw.value(0, 1, 1.0, [&](float v) { backAndForth.push_back(v); })
      .ease(EasingCurve::Linear)
      .loops(2, LoopKind::BackAndForth)
      .onComplete([&] { ++backDone; });
  TweenHandle forever = tw.value(0, 1, 1.0, nullptr).loops(-1).onComplete([&] { ++foreverDone; });

  steps(5);
  // After 1.25 s the restarting tween is a quarter into its second pass, and the other is a
  // quarter of the way back, at 0.75.
  EXPECT_EQ(restart.back(), 0.25f);
  EXPECT_EQ(backAndForth.back(), 0.75f);
  steps(3);
  EXPECT_EQ(backAndForth.back(), 0.0f);  // an even number of back-and-forth passes ends at the start
  EXPECT_EQ(backDone, 1);
  EXPECT_EQ(restartDone, 0);
  steps(4);
  // Three passes of one second end with the twelfth frame, on the end value and not on the start
  // of a further pass.
  EXPECT_EQ(restart.back(), 1.0f);
  EXPECT_EQ(restartDone, 1);

  steps(40);
  EXPECT_TRUE(forever.running());
  EXPECT_EQ(foreverDone, 0);
  // A negative count repeats without end, so onComplete runs here just because the tween is
  // completed by hand.
  forever.stop(true);
  EXPECT_EQ(foreverDone, 1);
}

}  // namespace
}  // namespace qv::testing
