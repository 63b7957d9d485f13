// Headless runs of a hammer level as the runner plays it: the project in
// assets/, the level's scene, an input script, 60 frames a second of game time.
// Each iteration is a fresh session playing the level in one or more laps (a
// lap after the first loads the level again and starts the script again).
// Heap allocations per frame are counted over the steady frames of the last
// lap: after its first two seconds (the level is loaded and its first frames
// ran) and before the game ends, since a win or a loss happens once per level.
// What the steady frames went through is reported beside the figure, so a
// window that missed its events shows it. Game seconds per wall-clock second
// count every lap's frames and time only the frames.
//
// BM_HammerLevelHeadless: one lap of ten game seconds in joystick mode with a
// script of this program's own that keeps the joystick moving (holds at
// changing deflections, releases) and drags a finger on the screen every
// second; the script repeats, so its first two seconds warm everything up.
// BM_HammerCourseTouch: the whole course in touch mode (the project's
// scripts/touch_course.jsonl), twice: checkpoints, the kill zone's respawn, the
// shuttling platform, both coins. The first lap is warm-up: a course is played
// through once, so buffers that grow to what the level needs at its busiest
// (draw lists, tween slots) grow there.
//
// BM_HammerShippedLevel/N: LevelN of the shipped levels with that script.
//
// QORVA_ALLOC_STACKS=1 prints the call stacks of the steady allocations of the
// first measured run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runner/PlaySession.h"
#include "apps/qorva/Registration.h"
#include "bench/AllocationCounter.h"
#include "core/GameManager.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"

namespace {
using namespace qv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kSteadyFrom = 120;  // allocations are counted from this frame
const char* const kLevels[] = {"HammerTest", "Sample"};  // the first one that loads

std::string assetsFolder() { return QORVA_ASSETS; }

// Joystick moves every half second, a release and a new hold every two, and a
// finger put down, dragged and lifted on an empty part of the screen every
// second. Frame lines must be in order among themselves, so the two series
// are merged by frame.
std::string joystickScript(uint64_t frames) {
  const std::string joystick = "\"object\": \"Player/Canvas/Joystick\"";
  const double deflections[][2] = {{1, 0}, {0.7, 0.7}, {1, -0.2}, {0.4, 0.9}, {0.9, 0.3}};
  std::vector<std::pair<uint64_t, std::string>> lines;
  auto at = [&](uint64_t frame, const std::string& event) {
    lines.emplace_back(frame, "{\"frame\": " + std::to_string(frame) + ", \"event\": " + event + "}\n");
  };
  for (uint64_t f = 0; f < frames; f += 30) {
    const double* d = deflections[(f / 30) % 5];
    if (f % 120 == 90) at(f, "\"joystick_release\", " + joystick);
    else at(f, "\"joystick\", " + joystick + ", \"x\": " + std::to_string(d[0]) + ", \"y\": " + std::to_string(d[1]));
  }
  for (uint64_t f = 15; f + 10 < frames; f += 60) {
    at(f, "\"finger_down\", \"id\": 1, \"x\": 900, \"y\": 1700");
    at(f + 3, "\"finger_move\", \"id\": 1, \"x\": 940, \"y\": 1650");
    at(f + 6, "\"finger_move\", \"id\": 1, \"x\": 980, \"y\": 1600");
    at(f + 9, "\"finger_up\", \"id\": 1");
  }
  std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::string out;
  for (auto& line : lines) out += line.second;
  return out;
}

struct Plan {
  std::string script;  // path
  uint64_t frames;     // at most, per lap
  int laps = 1;
};

struct Run {
  double wallSeconds = 0;
  uint64_t frames = 0;  // of every lap
  uint64_t steadyFrames = 0;
  uint64_t steadyAllocations = 0;
  float coins = 0;  // at the end of the steady frames
  bool ended = false;  // the game was won or lost in the last lap
  bool ok = false;
  std::string error;
};

bool gameEnded() {
  GameManager* gm = GameManager::instance.get();
  return gm && (gm->gameState == GameState::Win || gm->gameState == GameState::Lose);
}

// Kept out of line so a profiler can collect just the steady frames
// (valgrind --tool=callgrind --toggle-collect='*steadyFrames*'). A frame in
// which the game ends is not steady and is left out of the count.
[[gnu::noinline]] void steadyFrames(app::PlaySession& session, uint64_t frames, Run& r) {
  // The stacks of one run are enough; later runs repeat them.
  static bool stacksShown = false;
  const bool stacks = !stacksShown && std::getenv("QORVA_ALLOC_STACKS") != nullptr;
  stacksShown = stacksShown || stacks;
  if (stacks) bench::recordStacks(true);
  for (uint64_t i = 0; i < frames; ++i) {
    uint64_t before = bench::allocationCount();
    session.run(1);
    ++r.frames;
    if (gameEnded()) {
      r.ended = true;
      break;
    }
    r.steadyAllocations += bench::allocationCount() - before;
    ++r.steadyFrames;
    if (GameManager* gm = GameManager::instance.get()) r.coins = gm->coins;
  }
  if (stacks) {
    bench::recordStacks(false);
    bench::printRecordedStacks();
  }
}

// A warm-up lap runs until the game ends (or its frames are up).
void warmUpFrames(app::PlaySession& session, uint64_t frames, Run& r) {
  for (uint64_t i = 0; i < frames && !gameEnded(); ++i) {
    session.run(1);
    ++r.frames;
  }
}

// Only the frames are timed; the load of a lap after the first is not.
void playLap(app::PlaySession& session, const std::string& scene, const Plan& plan, bool last, Run& r) {
  Runtime& rt = session.runtime();
  if (r.frames > 0) session.scenes().load(scene);
  InputScriptPlayer player(rt, InputScript::load(plan.script), plan.script);
  InputState& input = rt.system<InputState>();
  input.addSource(player);
  auto t0 = Clock::now();
  session.run(kSteadyFrom);
  r.frames += kSteadyFrom;
  if (last) steadyFrames(session, plan.frames - kSteadyFrom, r);
  else warmUpFrames(session, plan.frames - kSteadyFrom, r);
  r.wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
  input.removeSource(player);
  // A lap whose script did not do what it says measured something else.
  if (!player.failures().empty()) throw std::runtime_error(player.failures().front());
  // The player lets go at the end of the level, so the next lap's first touch is a touch.
  for (const TouchPoint& t : input.touches())
    if (!t.up) input.fingerUp(t.id);
}

Run play(const std::string& scene, const Plan& plan) {
  Run r;
  const std::string prefs = (fs::current_path() / "bench-hammer-prefs.db").string();
  fs::remove(prefs);
  app::PlayOptions o;
  o.project = assetsFolder();
  o.headless = true;
  o.scene = scene;
  o.frames = plan.frames * uint64_t(plan.laps);
  o.seed = 1;
  o.prefs = prefs;
  o.utcOffsetMinutes = 0;
  std::ostringstream err;
  {
    app::PlaySession session(o, err);
    if (!session.start()) {
      r.error = err.str();
      return r;
    }
    try {
      for (int lap = 0; lap < plan.laps; ++lap) playLap(session, scene, plan, lap + 1 == plan.laps, r);
      r.ok = true;
    } catch (const std::exception& e) {
      r.error = e.what();
    }
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(prefs + suffix);
  return r;
}

// The first level of kLevels that loads, or "" after marking the state skipped.
std::string levelFor(benchmark::State& state, const Plan& plan) {
  std::string why;
  for (const char* candidate : kLevels) {
    Run r = play(candidate, {plan.script, plan.frames, 0});  // no laps: only whether it loads
    if (r.ok) return candidate;
    if (why.empty()) why = r.error;
  }
  state.SkipWithError(("no hammer level loads: " + why).c_str());
  return "";
}

void measureLevel(benchmark::State& state, const std::string& level, const Plan& plan);

void measure(benchmark::State& state, const Plan& plan) {
  Log::setConsole(false);
  app::registerAllComponents();
  const std::string level = levelFor(state, plan);
  if (level.empty()) return;
  measureLevel(state, level, plan);
}

void measureLevel(benchmark::State& state, const std::string& level, const Plan& plan) {
  const double frameDt = app::PlayOptions{}.frameDt;
  double wall = 0, frames = 0, steady = 0, allocations = 0, coins = 0, ended = 0;
  for (auto _ : state) {
    Run r = play(level, plan);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    state.SetIterationTime(r.wallSeconds);
    wall += r.wallSeconds;
    frames += double(r.frames);
    steady += double(r.steadyFrames);
    allocations += double(r.steadyAllocations);
    coins += r.coins;
    ended += r.ended ? 1 : 0;
  }
  const double runs = double(state.iterations());
  state.SetLabel(level);
  state.counters["game_s_per_wall_s"] = frames * frameDt / wall;
  state.counters["us/frame"] = wall * 1e6 / frames;
  state.counters["allocs/frame"] = steady > 0 ? allocations / steady : 0;
  state.counters["steady_frames"] = steady / runs;
  state.counters["coins"] = coins / runs;
  state.counters["ended"] = ended / runs;
}

void BM_HammerLevelHeadless(benchmark::State& state) {
  constexpr uint64_t kFrames = 600;  // ten game seconds
  const fs::path script = fs::current_path() / "bench-hammer-joystick.jsonl";
  std::ofstream(script) << joystickScript(kFrames);
  measure(state, {script.string(), kFrames});
  fs::remove(script);
}
BENCHMARK(BM_HammerLevelHeadless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Each shipped level (Level1 ... Level8) in steady play: the joystick script
// above, one lap of ten game seconds.
void BM_HammerShippedLevel(benchmark::State& state) {
  Log::setConsole(false);
  app::registerAllComponents();
  constexpr uint64_t kFrames = 600;
  const fs::path script = fs::current_path() / "bench-hammer-joystick.jsonl";
  std::ofstream(script) << joystickScript(kFrames);
  measureLevel(state, "Level" + std::to_string(state.range(0)), {script.string(), kFrames});
  fs::remove(script);
}
BENCHMARK(BM_HammerShippedLevel)->DenseRange(1, 8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_HammerCourseTouch(benchmark::State& state) {
  measure(state, {assetsFolder() + "/scripts/touch_course.jsonl", 40 * 60, 2});
}
BENCHMARK(BM_HammerCourseTouch)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
