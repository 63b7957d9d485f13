#pragma once
// A fresh runtime per test with a fixed clock, an in-memory prefs store and a
// captured log; frames are stepped by hand.
#include <gtest/gtest.h>

#include <memory>

#include "platform/log/Log.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Runtime.h"

namespace qv::testing {

class TestRuntime : public ::testing::Test {
 protected:
  TestRuntime();
  ~TestRuntime() override;

  // Runs n frames of `dt` seconds each.
  void frames(int n, double dt = 1.0 / 60.0);
  // Runs frames until `seconds` of game time have passed.
  void advance(double seconds, double dt = 1.0 / 60.0);
  // The fixture's scene, or once a replacing load has unloaded it, the scene that load made active.
  Scene& scene() { return scene_ ? *scene_ : *rt->activeScene(); }
  SceneObject& make(std::string name, Transform* parent = nullptr) { return scene().createObject(std::move(name), parent); }

  LogCapture log;
  ManualClock* clock = nullptr;
  std::unique_ptr<Runtime> rt;
  Ref<Scene> scene_;
};

}  // namespace qv::testing
