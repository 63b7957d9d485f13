// How scene loading grows with the scene: generated files of 1,000 objects up to the most that fit
// under the 16 MiB file cap, each object one line with a component, a vector and a reference to
// the object before it. Read (parse and check) and load (read, create and wake) report the time
// per object; a loader that grows linearly shows the same per-object time at every size. The load is
// timed by the loading thread's CPU time (page faults included), so other work on a shared machine
// does not move the figure; its wall time is reported beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/scenes/SceneApi.h"
#include "platform/scenes/SceneReader.h"
#include "platform/schema/JsonText.h"

namespace {
using namespace qv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

class Scale_Spin : public Component {
 public:
  static void describe(Schema<Scale_Spin>& s) {
    s.field("speed", &Scale_Spin::speed).field("axis", &Scale_Spin::axis).field("target", &Scale_Spin::target);
  }
  float speed = 0;
  Vec3 axis{0, 1, 0};
  Ref<SceneObject> target;
};

Registry& registry() {
  static Registry* r = [] {
    auto* reg = new Registry();
    reg->component<Scale_Spin>("Scale_Spin");
    return reg;
  }();
  return *r;
}

std::string objectText(int i) {
  const std::string n = std::to_string(i);
  const std::string previous = std::to_string(i == 0 ? 0 : i - 1);
  return R"({"name": "O)" + n + R"(", "transform": {"position": [)" + std::to_string(i % 100) +
         R"(, 0, 1]}, "components": [{"type": "Scale_Spin", "fields": {"speed": )" + std::to_string(i % 17) +
         R"(, "target": {"ref": "O)" + previous + R"("}}}]})";
}

// The largest count whose file stays under the cap, found by adding up the lines.
int objectsUnderCap() {
  const size_t cap = JsonLimits{}.maxBytes;
  size_t bytes = std::string("{\"objects\": [\n]}\n").size();
  int n = 0;
  while (true) {
    size_t line = objectText(n).size() + 2;
    if (bytes + line > cap) return n;
    bytes += line;
    ++n;
  }
}

// One project folder per size, beside the build, made on first use.
class SizedProject {
 public:
  explicit SizedProject(int objects) : folder_(fs::current_path() / ("bench-scale-" + std::to_string(objects))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "scenes");
    std::ofstream(folder_ / "project.json") << R"({"scenes": ["S"]})";
    std::ofstream out(folder_ / "scenes" / "S.json");
    out << "{\"objects\": [\n";
    for (int i = 0; i < objects; ++i) out << objectText(i) << (i + 1 < objects ? ",\n" : "\n");
    out << "]}\n";
  }
  ~SizedProject() { fs::remove_all(folder_); }
  std::string folder() const { return folder_.string(); }
  double megabytes() const { return double(fs::file_size(folder_ / "scenes" / "S.json")) / (1 << 20); }

 private:
  fs::path folder_;
};

SizedProject& projectOf(int objects) {
  static std::map<int, std::unique_ptr<SizedProject>> made;
  auto& p = made[objects];
  if (!p) p = std::make_unique<SizedProject>(objects);
  return *p;
}

void perObject(benchmark::State& state, int objects, const SizedProject& p) {
  state.counters["objects"] = objects;
  state.counters["file_MiB"] = p.megabytes();
  state.counters["us_per_object"] =
      benchmark::Counter(double(objects) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SceneRead(benchmark::State& state) {
  Log::setConsole(false);
  const int objects = state.range(0) ? int(state.range(0)) : objectsUnderCap();
  SizedProject& p = projectOf(objects);
  auto files = ProjectFiles::open(p.folder());
  for (auto _ : state) {
    AssetCache cache(files, registry());
    SceneReadResult read = readSceneFile(cache, "S", 0);
    if (!read.scene) {
      state.SkipWithError(read.errors.empty() ? "refused" : read.errors.front().text().c_str());
      break;
    }
    benchmark::DoNotOptimize(read.scene);
  }
  perObject(state, objects, p);
}

void BM_SceneLoadScaling(benchmark::State& state) {
  Log::setConsole(false);
  const int objects = state.range(0) ? int(state.range(0)) : objectsUnderCap();
  SizedProject& p = projectOf(objects);
  auto files = ProjectFiles::open(p.folder());
  double wall = 0;
  for (auto _ : state) {
    auto rt = std::make_unique<Runtime>();
    auto manager = openScenes(*rt, files, registry());
    auto t0 = Clock::now();
    double c0 = threadSeconds();
    Scene& scene = manager->load("S");
    state.SetIterationTime(threadSeconds() - c0);
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    if (scene.allObjects().size() != size_t(objects)) state.SkipWithError("the scene did not hold every object");
    manager.reset();
    rt.reset();
  }
  perObject(state, objects, p);
  state.counters["wall_us_per_object"] = wall * 1e6 / double(objects) / double(state.iterations());
}

// 0 stands for the most objects under the cap.
BENCHMARK(BM_SceneRead)->ArgName("objects")->Arg(1000)->Arg(10000)->Arg(40000)->Arg(80000)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_SceneLoadScaling)->ArgName("objects")->Arg(1000)->Arg(10000)->Arg(40000)->Arg(80000)->Arg(100000)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
