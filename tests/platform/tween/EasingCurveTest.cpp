/*
 * Checks the easing curves through evaluate, and their text names through easeName and easeByName.
 * The curves are walked by casting integers below kEaseCount to EasingCurve, so the enumerators
 * must run from 0 without gaps. The mirror test also needs the In, Out and InOut members of a
 * family next to each other in that order. Hand-worked points tie a curve to its formula, while
 * the end point and symmetry tests compare results with fixed limits or with related curves.
 */
#include "platform/tween/EasingCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

struct Known {
  EasingCurve ease;
  float t;
  float value;  // worked out by hand from the standard formulas
};

// One point inside each curve, so a curve wired to the wrong formula shows.
const Known kKnown[] = {
    {EasingCurve::Linear, 0.3f, 0.3f},
    {EasingCurve::InQuad, 0.5f, 0.25f},         {EasingCurve::OutQuad, 0.5f, 0.75f},        {EasingCurve::InOutQuad, 0.25f, 0.125f},
    {EasingCurve::InCubic, 0.5f, 0.125f},       {EasingCurve::OutCubic, 0.5f, 0.875f},      {EasingCurve::InOutCubic, 0.25f, 0.0625f},
    {EasingCurve::InQuart, 0.5f, 0.0625f},      {EasingCurve::OutQuart, 0.5f, 0.9375f},     {EasingCurve::InOutQuart, 0.25f, 0.03125f},
    {EasingCurve::InQuint, 0.5f, 0.03125f},     {EasingCurve::OutQuint, 0.5f, 0.96875f},    {EasingCurve::InOutQuint, 0.25f, 0.015625f},
    {EasingCurve::InSine, 0.5f, 0.2928932f},    {EasingCurve::OutSine, 0.5f, 0.7071068f},   {EasingCurve::InOutSine, 0.25f, 0.1464466f},
    {EasingCurve::InExpo, 0.5f, 0.03125f},      {EasingCurve::OutExpo, 0.5f, 0.96875f},     {EasingCurve::InOutExpo, 0.25f, 0.015625f},
    {EasingCurve::InCirc, 0.5f, 0.1339746f},    {EasingCurve::OutCirc, 0.5f, 0.8660254f},   {EasingCurve::InOutCirc, 0.25f, 0.0669873f},
    {EasingCurve::InBack, 0.5f, -0.0876975f},   {EasingCurve::OutBack, 0.5f, 1.0876975f},   {EasingCurve::InOutBack, 0.25f, -0.0996818f},
    {EasingCurve::InElastic, 0.5f, -0.015625f}, {EasingCurve::OutElastic, 0.5f, 1.015625f}, {EasingCurve::InOutElastic, 0.25f, 0.0119694f},
    {EasingCurve::InBounce, 0.5f, 0.234375f},   {EasingCurve::OutBounce, 0.5f, 0.765625f},  {EasingCurve::InOutBounce, 0.25f, 0.1171875f},
};

TEST(EasingCurve, KnownPointsOfEveryCurve) {
  // A curve added without a row here makes the sizes differ, and the assertion stops the test
  // before the loop.
  ASSERT_EQ(std::size(kKnown), size_t(kEaseCount));
  // The tolerance covers the seven decimals of the table and float rounding inside the curves.
  for (const Known& k : kKnown) EXPECT_NEAR(evaluate(k.ease, k.t), k.value, 2e-5f) << easeName(k.ease) << " at " << k.t;
}

TEST(EasingCurve, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < kEaseCount; ++i) {
    EasingCurve e = EasingCurve(i);
    // Compared exactly, because a bare formula can miss its ends: 2^(10t - 10) for InExpo gives
    // 1/1024 at t = 0, not 0.
    EXPECT_EQ(evaluate(e, 0.0f), 0.0f) << easeName(e);
    EXPECT_EQ(evaluate(e, 1.0f), 1.0f) << easeName(e);
    // Out of range and NaN progress clamp instead of extrapolating.
    EXPECT_EQ(evaluate(e, -0.5f), 0.0f) << easeName(e);
    EXPECT_EQ(evaluate(e, 1.5f), 1.0f) << easeName(e);
    // NaN fails ordered comparisons, so a clamp built from them can let it through; it has to
    // count as no progress.
    EXPECT_EQ(evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f) << easeName(e);
  }
}

// Out is In played backwards, and InOut is symmetric about its middle and,
// except for Back and Elastic whose InOut is tuned wider, In at half scale; a
// family whose three curves disagree breaks one of these.
TEST(EasingCurve, FamiliesAreMirrorImages) {
  // Linear has no family, so the walk begins at InQuad and takes three curves at a time.
  for (int in = int(EasingCurve::InQuad); in < kEaseCount; in += 3) {
    EasingCurve e = EasingCurve(in), out = EasingCurve(in + 1), inOut = EasingCurve(in + 2);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
      // For the quadratic family at 0.3, In at 0.7 is 0.49, so Out must be 0.51.
      EXPECT_NEAR(evaluate(out, t), 1.0f - evaluate(e, 1.0f - t), 1e-4f) << easeName(out) << " at " << t;
      EXPECT_NEAR(evaluate(inOut, t), 1.0f - evaluate(inOut, 1.0f - t), 1e-4f) << easeName(inOut) << " at " << t;
      if (e != EasingCurve::InBack && e != EasingCurve::InElastic) {
        // InQuad at 0.3 is 0.09, so InOutQuad at 0.15 must be 0.045. Halving t stays in the first
        // half of InOut; the symmetry check above carries the result over to the second half.
        EXPECT_NEAR(evaluate(inOut, t / 2), evaluate(e, t) / 2, 1e-4f) << easeName(inOut) << " at " << t / 2;
      }
    }
  }
}

TEST(EasingCurve, NamesInTheirUsualSpellings) {
  for (int i = 0; i < kEaseCount; ++i) EXPECT_EQ(easeByName(easeName(EasingCurve(i))), EasingCurve(i)) << easeName(EasingCurve(i));
  // Case, separators and a leading "ease" make no difference to the lookup.
  for (const char* name : {"outQuad", "OutQuad", "easeOutQuad", "EaseOutQuad", "ease-out-quad", "OUT_QUAD", "out quad"})
    EXPECT_EQ(easeByName(name), EasingCurve::OutQuad) << name;
  EXPECT_EQ(easeByName("linear"), EasingCurve::Linear);
  EXPECT_EQ(easeByName("easeLinear"), EasingCurve::Linear);
  EXPECT_EQ(easeByName("easeInOutBounce"), EasingCurve::InOutBounce);
  // The name has to match as a whole: a family without a direction, or a known name with letters
  // left over, gives no curve instead of the nearest one.
  for (const char* bad : {"", "ease", "quad", "outQuadratic", "inOutOutQuad"}) EXPECT_EQ(easeByName(bad), std::nullopt) << bad;
  EXPECT_EQ(kDefaultEase, EasingCurve::OutQuad);
}

}  // namespace
}  // namespace qv
