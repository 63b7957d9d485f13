// Steady play allocates nothing: the touch course and every shipped level,
// played headless as the runner plays them, make no heap allocation in a frame
// once they are warm. This program counts allocations by replacing the global
// operator new (bench/AllocationCounter.cpp, the benchmarks' counter). Warm
// means after the first two seconds of a level, and for the touch course after
// a first lap: what a level needs at its busiest is made once, in its first
// run. A frame in which the game is won or lost is not steady; every other
// one counts, those in which a swing trail shows an after-image too. A trail
// that runs on and on, in a small project of its own, is held to the same. On
// a failure the stacks of the allocations are printed to stderr.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/input/InputState.h"
#include "runner/PlaySession.h"
#include "runner/PrefsCommand.h"
#include "apps/qorva/Registration.h"
#include "bench/AllocationCounter.h"
#include "components/Behaviour_GhostTrail.h"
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

const fs::path kRecordings = fs::path(QORVA_ASSETS) / ".." / "tests" / "fixtures" / "recordings";

// The level's trails, found once a lap so that counting their after-images allocates nothing.
std::vector<Ref<Behaviour_GhostTrail>> trailsOf(Runtime& rt) {
  std::vector<Ref<Behaviour_GhostTrail>> out;
  for (Scene* s : rt.scenes())
    for (SceneObject* r : s->roots())
      for (Behaviour_GhostTrail* t : r->getComponentsInChildren<Behaviour_GhostTrail>(true)) out.emplace_back(t);
  return out;
}

int afterImages(const std::vector<Ref<Behaviour_GhostTrail>>& trails) {
  int n = 0;
  for (const Ref<Behaviour_GhostTrail>& t : trails)
    if (Behaviour_GhostTrail* trail = t.get()) n += trail->afterImagesMade();
  return n;
}

struct Steady {
  uint64_t frames = 0;
  uint64_t allocations = 0;
  int imagesShown = 0;  // after-images shown by the trails in the counted frames
};

// Plays `scene` with `script` for `laps` laps of `frames` frames each (a lap
// after the first loads the level again and starts the script again) and
// counts the allocations of the last lap's steady frames.
Steady play(const std::string& scene, const std::string& script, uint64_t frames, int laps,
            const std::string& project = QORVA_ASSETS) {
  // A folder of its own: the prefs store's folder is also the game's data folder (ghosts, logs),
  // which another test running at the same time must not share.
  const fs::path folder = fs::temp_directory_path() / ("qorva-steady-" + scene + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path prefs = folder / "prefs.db";
  app::PlayOptions o;
  o.project = project;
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
    InputState& input = session.runtime().system<InputState>();
    for (int lap = 0; lap < laps; ++lap) {
      if (lap > 0) session.scenes().load(scene);
      InputScriptPlayer player(session.runtime(), InputScript::load(script), script);
      input.addSource(player);
      session.run(kWarmFrames);
      const bool last = lap + 1 == laps;
      const std::vector<Ref<Behaviour_GhostTrail>> trails = trailsOf(session.runtime());
      if (last) bench::recordStacks(true);
      for (uint64_t i = kWarmFrames; i < frames; ++i) {
        const int imagesBefore = afterImages(trails);
        const uint64_t before = bench::allocationCount();
        session.run(1);
        const uint64_t made = bench::allocationCount() - before;
        if (gameEnded()) break;
        if (!last) continue;
        steady.imagesShown += afterImages(trails) - imagesBefore;
        steady.allocations += made;
        ++steady.frames;
      }
      bench::recordStacks(false);
      input.removeSource(player);
      for (const TouchPoint& t : input.touches())
        if (!t.up) input.fingerUp(t.id);
    }
  }
  if (steady.allocations > 0) bench::printRecordedStacks();
  fs::remove_all(folder);
  return steady;
}

struct Replayed {
  Steady steady;
  bool won = false;
};

// Plays `level` on the touch rig from its winning recording, as the runner's --replay-fingers
// does, and counts the allocations of every frame after the warm-up up to the one it is won in.
Replayed replay(const std::string& level) {
  const fs::path recording = kRecordings / (level + ".json");
  const uint64_t frames = nlohmann::json::parse(std::ifstream(recording))["fields"]["_recordedFingers"].size();
  const fs::path folder = fs::temp_directory_path() / ("qorva-steady-replay-" + level + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  app::PrefsOptions touch;
  touch.action = app::PrefsAction::Set;
  touch.key = "hammerControl";
  touch.value = "Touch";
  touch.prefs = (folder / "prefs.db").string();
  std::ostringstream out, err;
  EXPECT_EQ(app::runPrefsCommand(touch, out, err), 0) << err.str();
  app::PlayOptions o;
  o.project = QORVA_ASSETS;
  o.headless = true;
  o.scene = level;
  o.frames = frames;
  o.seed = 3;  // the seed the recordings were made and are replayed with
  o.prefs = touch.prefs;
  o.data = (folder / "data").string();
  o.replayFingers = recording.string();
  o.utcOffsetMinutes = 0;
  Replayed r;
  {
    app::PlaySession session(o, err);
    EXPECT_TRUE(session.start()) << err.str();
    session.run(kWarmFrames);
    const std::vector<Ref<Behaviour_GhostTrail>> trails = trailsOf(session.runtime());
    bench::recordStacks(true);
    for (uint64_t i = kWarmFrames; i < frames; ++i) {
      const int imagesBefore = afterImages(trails);
      const uint64_t before = bench::allocationCount();
      const uint64_t stacksBefore = bench::recordedStacks();
      session.run(1);
      const uint64_t made = bench::allocationCount() - before;
      if (gameEnded()) {
        bench::forgetRecordedStacksAfter(stacksBefore);
        break;
      }
      r.steady.imagesShown += afterImages(trails) - imagesBefore;
      r.steady.allocations += made;
      ++r.steady.frames;
    }
    bench::recordStacks(false);
    GameManager* gm = GameManager::instance.get();
    r.won = gm && gm->gameState == GameState::Win;
  }
  if (r.steady.allocations > 0) bench::printRecordedStacks();
  fs::remove_all(folder);
  return r;
}

class SteadyAllocation : public ::testing::Test {
 protected:
  SteadyAllocation() { app::registerAllComponents(); }
};

// The figures of a played level, for the log of the run.
void print(const std::string& what, const Steady& s) {
  std::printf("%s: %llu steady frames, %llu allocations, %d after-images shown\n", what.c_str(),
              static_cast<unsigned long long>(s.frames), static_cast<unsigned long long>(s.allocations), s.imagesShown);
}

TEST_F(SteadyAllocation, TheTouchCourseAllocatesNothingInItsSecondLap) {
  const Steady s = play("HammerTest", std::string(QORVA_ASSETS) + "/scripts/touch_course.jsonl", 40 * 60, 2);
  print("HammerTest", s);
  EXPECT_GT(s.frames, 600u) << "the lap ended early: the course changed under this test";
  EXPECT_GT(s.imagesShown, 0) << "the counted frames include those that show after-images";
  EXPECT_EQ(s.allocations, 0u);
}

TEST_F(SteadyAllocation, EveryShippedLevelAllocatesNothingOnceWarm) {
  constexpr uint64_t kFrames = 600;
  // Its own name: another run of this program at the same time removes its script when done.
  const fs::path script = fs::temp_directory_path() / ("qorva-steady-joystick-" + std::to_string(::getpid()) + ".jsonl");
  std::ofstream(script) << joystickScript(kFrames);
  for (int level = 1; level <= 8; ++level) {
    const std::string name = "Level" + std::to_string(level);
    const Steady s = play(name, script.string(), kFrames, 1);
    print(name, s);
    EXPECT_EQ(s.frames, kFrames - kWarmFrames) << name;
    EXPECT_EQ(s.allocations, 0u) << name;
  }
  fs::remove(script);
}

// Each level as a player wins it: coins taken, checkpoints reached, effects and messages shown.
TEST_F(SteadyAllocation, EveryShippedLevelPlayedToItsWinAllocatesNothingOnceWarm) {
  for (int level = 1; level <= 8; ++level) {
    const std::string name = "Level" + std::to_string(level);
    const Replayed r = replay(name);
    print(name + " (replayed)", r.steady);
    EXPECT_TRUE(r.won) << name << ": the recording no longer wins the level";
    EXPECT_GT(r.steady.frames, 300u) << name;
    EXPECT_EQ(r.steady.allocations, 0u) << name;
  }
}

// A project of one scene in a folder of its own, with room for the scene and its data files.
fs::path smallProject(const std::string& folder, const std::string& scene) {
  const fs::path project = fs::temp_directory_path() / ("qorva-steady-" + folder + "-" + std::to_string(::getpid()));
  fs::create_directories(project / "scenes");
  fs::create_directories(project / "data");
  std::ofstream(project / "project.json") << R"({"scenes": [")" << scene << R"("]})";
  return project;
}

// What a level first does in the middle of play, without the physics: an effect's first burst and
// a renderer's first colour change, asked for after the warm-up, in which another effect and
// another colour change ran (what all of them share, the particle texture and the timed calls, is
// made once in a level's first seconds too).
TEST_F(SteadyAllocation, AnEffectAndAColourChangeFirstShownInPlayAllocateNothing) {
  const fs::path project = smallProject("firsts", "Firsts");
  std::ofstream(project / "data/flag.json") << R"({"type": "Material", "fields": {"color": [1, 1, 1, 1]}})";
  std::ofstream(project / "scenes/Firsts.json") << R"({"objects": [
    {"name": "Camera", "transform": {"position": [0, 1, -8]}, "components": [{"type": "Camera"}]},
    {"name": "Warm", "components": [{"type": "ParticleEffect", "fields": {"burstCount": 5, "lifetime": 0.2}}]},
    {"name": "Tint", "components": [
      {"type": "MeshVisual", "fields": {"mesh": "Box", "materials": [{"asset": "data/flag.json"}]}},
      {"type": "Behaviour_MaterialColorTween", "fields": {"_tweenTime": 0.2, "_renderers": [{"ref": "Tint"}],
        "_colors": [[0, 0, 1, 1], [0, 1, 1, 1]]}}]},
    {"name": "Burst", "components": [{"type": "ParticleEffect", "fields": {
      "burstCount": 40, "maxParticles": 60, "emissionRate": 20, "duration": 0.5, "lifetime": 0.4}}]},
    {"name": "Flag", "components": [
      {"type": "MeshVisual", "fields": {"mesh": "Box", "materials": [{"asset": "data/flag.json"}]}},
      {"type": "Behaviour_MaterialColorTween", "fields": {"_tweenTime": 0.2, "_renderers": [{"ref": "Flag"}],
        "_colors": [[1, 0, 0, 1], [0, 1, 0, 1]]}}]}
  ]})";
  const fs::path scriptFile = project / "input.jsonl";
  std::ofstream(scriptFile)
      << R"({"frame": 20, "event": "call", "object": "Warm", "op": "play"})" << "\n"
      << R"({"frame": 30, "event": "call", "object": "Tint", "op": "ChangeColor"})" << "\n"
      << R"({"frame": 200, "event": "call", "object": "Burst", "op": "play"})" << "\n"
      << R"({"frame": 260, "event": "call", "object": "Flag", "op": "ChangeColor"})" << "\n";
  const Steady s = play("Firsts", scriptFile.string(), 500, 1, project.string());
  print("Firsts", s);
  EXPECT_EQ(s.frames, 500u - kWarmFrames);
  EXPECT_EQ(s.allocations, 0u);
  fs::remove_all(project);
}

// A trail that runs for seconds on end, stopped and started again now and then, shows every
// after-image from the copies it made in its first two seconds.
TEST_F(SteadyAllocation, ATrailRunningOnAndOnAllocatesNothingOnceWarm) {
  const fs::path project = smallProject("trail", "Trail");
  std::ofstream(project / "data/ghost.json") << R"({"type": "Material", "fields": {"color": [1, 1, 1, 0.4]}})";
  std::ofstream(project / "scenes/Trail.json") << R"({"objects": [
    {"name": "Camera", "transform": {"position": [0, 1, -8]}, "components": [{"type": "Camera"}]},
    {"name": "Model", "components": [
      {"type": "ClipPlayer", "fields": {"defaultClip": "Swing", "clips": [{"name": "Swing", "tracks": [
        {"path": "Head", "position": [{"time": 0, "value": [-2, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]}]}]}}],
     "children": [
      {"name": "Handle", "components": [{"type": "MeshVisual", "fields": {"mesh": "Cylinder"}}]},
      {"name": "Head", "components": [{"type": "MeshVisual", "fields": {"mesh": "Box"}}]}]},
    {"name": "Trail", "components": [{"type": "Behaviour_GhostTrail", "fields": {
      "_ghostActiveTime": 0.25, "_ghostCreationTime": 0.05, "_targetModel": {"ref": "Model"},
      "_ghostMaterial": {"asset": "data/ghost.json"}}}]}
  ]})";
  std::ostringstream script;
  for (int f = 0; f < 900; f += 150)  // the first stop, and the ends after it, within the warm-up
    script << R"({"frame": )" << f << R"(, "event": "call", "object": "Trail", "op": "StartTrail"})" << "\n"
           << R"({"frame": )" << f + 100 << R"(, "event": "call", "object": "Trail", "op": "StopTrail"})" << "\n";
  const fs::path scriptFile = project / "input.jsonl";
  std::ofstream(scriptFile) << script.str();
  const Steady s = play("Trail", scriptFile.string(), 900, 1, project.string());
  print("Trail", s);
  EXPECT_EQ(s.frames, 900u - kWarmFrames);
  EXPECT_GT(s.imagesShown, 100);
  EXPECT_EQ(s.allocations, 0u);
  fs::remove_all(project);
}

}  // namespace
}  // namespace qv::testing
