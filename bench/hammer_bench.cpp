// A headless run of a hammer level as the runner plays it: the project in
// assets/, the level's scene, the joystick held right for the first three
// seconds by the input script, 60 frames a second of game time. Each
// iteration is a fresh session playing ten game seconds; the figure is game
// seconds per wall-clock second. Heap allocations per frame are counted after
// the first two seconds, once the level is loaded and its first frames ran.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "apps/qorva/PlaySession.h"
#include "apps/qorva/Registration.h"
#include "bench/AllocationCounter.h"
#include "platform/log/Log.h"

namespace {
using namespace qv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kFrames = 600;       // ten game seconds
constexpr uint64_t kSteadyFrom = 120;   // allocations are counted after this frame
const char* const kLevels[] = {"HammerTest", "Sample"};  // the first one that loads

std::string assetsFolder() { return QORVA_ASSETS; }

app::PlayOptions optionsFor(const std::string& scene, const std::string& prefs) {
  app::PlayOptions o;
  o.project = assetsFolder();
  o.headless = true;
  o.scene = scene;
  o.frames = kFrames;
  o.seed = 1;
  o.prefs = prefs;
  o.utcOffsetMinutes = 0;
  std::string script = assetsFolder() + "/scripts/joystick_right.jsonl";
  if (fs::exists(script)) o.input = script;
  return o;
}

struct Run {
  double wallSeconds = 0;
  double steadyAllocations = 0;
  bool ok = false;
  std::string error;
};

// Kept out of line so a profiler can collect just the steady frames
// (valgrind --tool=callgrind --toggle-collect='*steadyFrames*').
[[gnu::noinline]] uint64_t steadyFrames(app::PlaySession& session, uint64_t frames) {
  uint64_t before = bench::allocationCount();
  session.run(frames);
  return bench::allocationCount() - before;
}

Run play(const std::string& scene) {
  Run r;
  const std::string prefs = (fs::current_path() / "bench-hammer-prefs.db").string();
  fs::remove(prefs);
  app::PlayOptions options = optionsFor(scene, prefs);
  std::ostringstream err;
  {
    app::PlaySession session(options, err);
    if (!session.start()) {
      r.error = err.str();
      return r;
    }
    auto t0 = Clock::now();
    session.run(kSteadyFrom);
    uint64_t allocations = steadyFrames(session, kFrames - kSteadyFrom);
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.steadyAllocations = double(allocations) / double(kFrames - kSteadyFrom);
    r.ok = true;
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(prefs + suffix);
  return r;
}

void BM_HammerLevelHeadless(benchmark::State& state) {
  Log::setConsole(false);
  app::registerAllComponents();
  std::string level;
  for (const char* candidate : kLevels)
    if (play(candidate).ok) {
      level = candidate;
      break;
    }
  if (level.empty()) {
    state.SkipWithError(("no hammer level loads: " + play(kLevels[0]).error).c_str());
    return;
  }
  const double frameDt = app::PlayOptions{}.frameDt;
  double wall = 0, allocations = 0;
  for (auto _ : state) {
    Run r = play(level);
    state.SetIterationTime(r.wallSeconds);
    wall += r.wallSeconds;
    allocations += r.steadyAllocations;
  }
  const double runs = double(state.iterations());
  state.SetLabel(level);
  state.counters["game_s_per_wall_s"] = double(kFrames) * frameDt * runs / wall;
  state.counters["us/frame"] = wall * 1e6 / (double(kFrames) * runs);
  state.counters["allocs/frame"] = allocations / runs;
}
BENCHMARK(BM_HammerLevelHeadless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
