#pragma once
// A fresh runtime with its tween system; frames of 0.25 s keep the expected
// values exact.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class Tweening : public TestRuntime {
 protected:
  static constexpr double kStep = 0.25;

  Transform& object(std::string name, Vec3 at = {}) {
    Transform& t = make(std::move(name)).transform();
    t.setLocalPosition(at);
    return t;
  }
  void steps(int n) { frames(n, kStep); }

  Tweens& tw = rt->system<Tweens>();
};

// Runs a piece of work from its own onFrame, once.
class FrameRunner : public Component {
 public:
  std::function<void()> work;
  void onFrame() override {
    if (auto w = std::move(work)) {
      work = nullptr;
      w();
    }
  }
};

inline void expectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees of yaw, compared on the circle.
inline void expectYaw(const Transform& t, float degrees) {
  EXPECT_NEAR(deltaAngle(t.euler().y, degrees), 0.0f, 1e-2f) << "yaw " << t.euler().y;
}

}  // namespace qv::testing
