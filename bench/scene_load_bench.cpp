// Scene loading: a generated scene file of 10,000 objects with three
// components each (numbers, vectors, text, a colour, a reference to another
// object, or none). Parsing reads and checks the file into its checked form; loading
// parses and then creates and wakes every object. Instantiation is the
// difference of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/scenes/SceneApi.h"
#include "platform/scenes/SceneReader.h"

namespace {
using namespace qv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kObjects = 10000;

class Bench_Spin : public Component {
 public:
  static void describe(Schema<Bench_Spin>& s) { s.field("speed", &Bench_Spin::speed).field("axis", &Bench_Spin::axis); }
  void onFrame() override { transform().rotate(axis * (speed * time().delta)); }
  float speed = 0;
  Vec3 axis{0, 1, 0};
};

class Bench_Label : public Component {
 public:
  static void describe(Schema<Bench_Label>& s) {
    s.field("text", &Bench_Label::text).field("value", &Bench_Label::value).field("tint", &Bench_Label::tint);
  }
  std::string text;
  int32_t value = 0;
  Color tint;
};

class Bench_Follow : public Component {
 public:
  static void describe(Schema<Bench_Follow>& s) {
    s.field("target", &Bench_Follow::target).field("distance", &Bench_Follow::distance).field("active", &Bench_Follow::active);
  }
  Ref<SceneObject> target;
  float distance = 1;
  bool active = true;
};

Registry& benchRegistry() {
  static Registry* r = [] {
    auto* reg = new Registry();
    reg->component<Bench_Spin>("Bench_Spin");
    reg->component<Bench_Label>("Bench_Label");
    reg->component<Bench_Follow>("Bench_Follow");
    return reg;
  }();
  return *r;
}

// With references, each object's follower names the object before it.
std::string objectText(int i, bool references) {
  const std::string name = "Obj" + std::to_string(i);
  const std::string follows =
      references ? R"({"ref": "Obj)" + std::to_string(i == 0 ? kObjects - 1 : i - 1) + R"("})" : std::string("null");
  return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(i % 100) + ", 0, " +
         std::to_string(i / 100) + R"(], "rotation": [0, )" + std::to_string(i % 360) +
         R"(, 0]}, "components": [{"type": "Bench_Spin", "fields": {"speed": )" + std::to_string(10 + i % 7) +
         R"(, "axis": [0, 1, 0]}}, {"type": "Bench_Label", "fields": {"text": "label )" + std::to_string(i) +
         R"(", "value": )" + std::to_string(i) + R"(, "tint": [1, 0.5, 0.25, 1]}}, {"type": "Bench_Follow", "fields": {"target": )" + follows +
         R"(, "distance": 2.5, "active": true}}]})";
}

// The project folder beside the build, made once per process.
class GeneratedProject {
 public:
  GeneratedProject() : folder_(fs::current_path() / "bench-scene") {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "scenes");
    std::ofstream(folder_ / "project.json") << R"({"applicationId": "com.qorva.bench", "scenes": ["Big", "BigNoRefs"]})";
    write("Big", true);
    write("BigNoRefs", false);
  }
  ~GeneratedProject() { fs::remove_all(folder_); }
  std::string folder() const { return folder_.string(); }
  double megabytes() const { return double(fs::file_size(folder_ / "scenes" / "Big.json")) / (1 << 20); }

 private:
  void write(const std::string& scene, bool references) const {
    std::ofstream out(folder_ / "scenes" / (scene + ".json"));
    out << "{\"objects\": [\n";
    for (int i = 0; i < kObjects; ++i) out << objectText(i, references) << (i + 1 < kObjects ? ",\n" : "\n");
    out << "]}\n";
  }
  fs::path folder_;
};

GeneratedProject& project() {
  static GeneratedProject p;
  return p;
}

// The benchmark's argument says whether the objects reference each other.
std::string sceneOf(const benchmark::State& state) { return state.range(0) ? "Big" : "BigNoRefs"; }

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void BM_SceneParse(benchmark::State& state) {
  Log::setConsole(false);
  auto files = ProjectFiles::open(project().folder());
  for (auto _ : state) {
    AssetCache cache(files, benchRegistry());  // fresh, so nothing is cached between runs
    SceneReadResult read = readSceneFile(cache, sceneOf(state), int(1 - state.range(0)));
    if (!read.scene) {
      state.SkipWithError(read.errors.empty() ? "refused" : read.errors.front().text().c_str());
      break;
    }
    benchmark::DoNotOptimize(read.scene);
  }
  state.counters["objects"] = kObjects;
  state.counters["file_MiB"] = project().megabytes();
}
BENCHMARK(BM_SceneParse)->ArgName("references")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2);

// Each run starts from a fresh runtime; only the load is timed.
void BM_SceneLoad(benchmark::State& state) {
  Log::setConsole(false);
  auto files = ProjectFiles::open(project().folder());
  size_t objects = 0;
  for (auto _ : state) {
    auto rt = std::make_unique<Runtime>();
    auto manager = openScenes(*rt, files, benchRegistry());
    auto t0 = Clock::now();
    Scene& scene = manager->load(sceneOf(state));
    state.SetIterationTime(secondsSince(t0));
    objects = scene.allObjects().size();
    manager.reset();
    rt.reset();
  }
  if (objects != size_t(kObjects)) state.SkipWithError("the scene did not hold every object");
  state.counters["objects"] = double(objects);
}
BENCHMARK(BM_SceneLoad)->ArgName("references")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
