// Steady play allocates nothing: the touch course and every shipped level,
// played headless as the runner plays them, make no heap allocation in a frame
// once they are warm. This program counts allocations by replacing the global
// operator new (bench/AllocationCounter.cpp, the benchmarks' counter). Warm
// means after the first two seconds of a level, and for the touch course after
// a first lap: what a level needs at its busiest is made once, in its first
// run. A frame in which the game is won or lost is not steady. On a failure the
// stacks of the allocations are printed to stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/qorva/PlaySession.h"
#include "apps/qorva/Registration.h"
#include "bench/AllocationCounter.h"
#include "core/GameManager.h"
#include "platform/input/InputScriptPlayer.h"

namespace qv::testing {
namespace {
namespace fs = std::filesystem;

constexpr uint64_t kWarmFrames = 120;

bool gameEnded() {
  GameManager* gm = GameManager::instance.get();
  return gm && (gm->gameState == GameState::Win || gm->gameState == GameState::Lose);
}

// The joystick swept to new deflections twice a second and released every two.
std::string joystickScript(uint64_t frames) {
  const double deflections[][2] = {{1, 0}, {0.7, 0.7}, {1, -0.2}, {0.4, 0.9}, {0.9, 0.3}};
  std::ostringstream out;
  for (uint64_t f = 0; f < frames; f += 30) {
    out << "{\"frame\": " << f << ", \"object\": \"Player/Canvas/Joystick\", ";
    const double* d = deflections[(f / 30) % 5];
    if (f % 120 == 90) out << "\"event\": \"joystick_release\"}\n";
    else out << "\"event\": \"joystick\", \"x\": " << d[0] << ", \"y\": " << d[1] << "}\n";
  }
  return out.str();
}

struct Steady {
  uint64_t frames = 0;
  uint64_t allocations = 0;
};

// Plays `scene` with `script` for `laps` laps of `frames` frames each (a lap
// after the first loads the level again and starts the script again) and
// counts the allocations of the last lap's steady frames.
Steady play(const std::string& scene, const std::string& script, uint64_t frames, int laps) {
  const fs::path prefs = fs::temp_directory_path() / ("qorva-steady-" + scene + ".db");
  fs::remove(prefs);
  app::PlayOptions o;
  o.project = QORVA_ASSETS;
  o.headless = true;
  o.scene = scene;
  o.frames = frames * uint64_t(laps);
  o.seed = 1;
  o.prefs = prefs.string();
  o.utcOffsetMinutes = 0;
  std::ostringstream err;
  Steady steady;
  {
    app::PlaySession session(o, err);
    EXPECT_TRUE(session.start()) << err.str();
    InputState& input = InputState::of(session.runtime());
    for (int lap = 0; lap < laps; ++lap) {
      if (lap > 0) SceneManager::current()->load(scene);
      InputScriptPlayer player(session.runtime(), InputScript::load(script), script);
      input.addSource(player);
      session.run(kWarmFrames);
      const bool last = lap + 1 == laps;
      if (last) bench::recordStacks(true);
      for (uint64_t i = kWarmFrames; i < frames; ++i) {
        const uint64_t before = bench::allocationCount();
        session.run(1);
        if (gameEnded()) break;
        if (!last) continue;
        steady.allocations += bench::allocationCount() - before;
        ++steady.frames;
      }
      bench::recordStacks(false);
      input.removeSource(player);
      for (const TouchPoint& t : input.touches())
        if (!t.up) input.fingerUp(t.id);
    }
  }
  if (steady.allocations > 0) bench::printRecordedStacks();
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(prefs.string() + suffix);
  return steady;
}

class SteadyAllocation : public ::testing::Test {
 protected:
  SteadyAllocation() { app::registerAllComponents(); }
};

TEST_F(SteadyAllocation, TheTouchCourseAllocatesNothingInItsSecondLap) {
  const Steady s = play("HammerTest", std::string(QORVA_ASSETS) + "/scripts/touch_course.jsonl", 40 * 60, 2);
  EXPECT_GT(s.frames, 600u) << "the lap ended early: the course changed under this test";
  EXPECT_EQ(s.allocations, 0u);
}

TEST_F(SteadyAllocation, EveryShippedLevelAllocatesNothingOnceWarm) {
  constexpr uint64_t kFrames = 600;
  const fs::path script = fs::temp_directory_path() / "qorva-steady-joystick.jsonl";
  std::ofstream(script) << joystickScript(kFrames);
  for (int level = 1; level <= 8; ++level) {
    const Steady s = play("Level" + std::to_string(level), script.string(), kFrames, 1);
    EXPECT_EQ(s.frames, kFrames - kWarmFrames) << "Level" << level;
    EXPECT_EQ(s.allocations, 0u) << "Level" << level;
  }
  fs::remove(script);
}

}  // namespace
}  // namespace qv::testing
