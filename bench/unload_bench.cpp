// Unloading a scene of many objects, each with one component: components that
// update every frame (on the frame list) and idle ones (on no list). Only the
// unload is timed; building the scene and starting it are not. The cost per
// component should stay flat from 10,000 to 1,000,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace {
using namespace qv;
using Clock = std::chrono::steady_clock;

class Updating : public Component {
 public:
  double total = 0;
  void onFrame() override { total += time().delta; }
};

class Idle : public Component {};

template <class T>
void unload(benchmark::State& state) {
  Log::setConsole(false);
  const int n = int(state.range(0));
  for (auto _ : state) {
    auto rt = std::make_unique<Runtime>();
    Scene& s = rt->createScene("bench");
    for (int i = 0; i < n; ++i) s.createObject("o").addComponent<T>();
    for (int i = 0; i < 3; ++i) rt->frame(1.0 / 60);  // every component started
    auto t0 = Clock::now();
    rt->unloadScene(s);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    if (rt->frameList().size() != 0) state.SkipWithError("components are still on the frame list");
  }
  state.counters["ns/component"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UnloadUpdating(benchmark::State& state) { unload<Updating>(state); }
BENCHMARK(BM_UnloadUpdating)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_UnloadIdle(benchmark::State& state) { unload<Idle>(state); }
BENCHMARK(BM_UnloadIdle)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Destroying every child of one parent one at a time, outside a frame (a sweep over a large
// group): each leaves a gap in the parent's list, so the cost per child stays flat.
void BM_DestroyChildrenOneByOne(benchmark::State& state) {
  Log::setConsole(false);
  const int n = int(state.range(0));
  for (auto _ : state) {
    auto rt = std::make_unique<Runtime>();
    Scene& s = rt->createScene("bench");
    SceneObject& parent = s.createObject("parent");
    std::vector<SceneObject*> children;
    children.reserve(size_t(n));
    for (int i = 0; i < n; ++i) children.push_back(&s.createObject("c", &parent.transform()));
    auto t0 = Clock::now();
    for (SceneObject* c : children) c->destroy();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    if (parent.transform().childCount() != 0) state.SkipWithError("children are left");
  }
  state.counters["ns/child"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyChildrenOneByOne)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
