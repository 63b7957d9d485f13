// Frame loop cost: components overriding the per-frame hook against a plain
// loop of virtual calls, and components that override nothing against an
// empty frame. Each case also reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace {
using namespace qv;

// Same work as the plain loop: add the frame time to a field.
class Accumulator : public Component {
 public:
  double total = 0;
  void onFrame() override { total += time().delta; }
};

class Idle : public Component {};

// Baseline for the runtime's frame: one indirect call per object and nothing else, with no scene,
// start-up or time lookup around it.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update(float dt) = 0;
};
struct PlainA : PlainBase {
  double total = 0;
  void update(float dt) override { total += dt; }
};
// The factors 2, 3 and 4 keep the four update bodies different, so the scattered case really jumps
// between four separate functions.
struct PlainB : PlainBase {
  double total = 0;
  void update(float dt) override { total += 2 * dt; }
};
struct PlainC : PlainBase {
  double total = 0;
  void update(float dt) override { total += 3 * dt; }
};
struct PlainD : PlainBase {
  double total = 0;
  void update(float dt) override { total += 4 * dt; }
};

// One object per component, so n counts both. With n = 0 the scene still exists but is empty.
template <class T>
void populate(Runtime& rt, int n) {
  Scene& s = rt.createScene("bench");
  for (int i = 0; i < n; ++i) s.createObject("o").addComponent<T>();
}

// Call this after the timing loop, when iterations() is the number of frames run. 3 allocations
// over 600 frames give 0.005.
void reportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(state.iterations());
}

void BM_FrameUpdating(benchmark::State& state) {
  Log::setConsole(false);
  Runtime rt;
  populate<Accumulator>(rt, int(state.range(0)));
  for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);  // start everything, warm the lists
  // Read after the warm-up frames, so building the scene and starting the components stay out of
  // the count.
  uint64_t before = bench::allocationCount();
  for (auto _ : state) rt.frame(1.0 / 60);
  reportAllocations(state, before);
  // The inverted rate is time / (iterations * components), in seconds: a 50 us frame over 10,000
  // components gives 5e-9, which is 5 ns.
  state.counters["ns/component"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameUpdating)->Arg(10000)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_FrameIdle(benchmark::State& state) {
  Log::setConsole(false);
  Runtime rt;
  populate<Idle>(rt, int(state.range(0)));
  for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
  uint64_t before = bench::allocationCount();
  for (auto _ : state) rt.frame(1.0 / 60);
  // No per-component figure here: with Arg(0) the inverted rate would divide by zero.
  reportAllocations(state, before);
}
BENCHMARK(BM_FrameIdle)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualContiguous(benchmark::State& state) {
  // Sized once and never grown, because list holds pointers into it.
  std::vector<PlainA> objects(size_t(state.range(0)));
  std::vector<PlainBase*> list;
  for (auto& o : objects) list.push_back(&o);
  for (auto _ : state) {
    for (PlainBase* p : list) p->update(1.0f / 60);
    // Makes the compiler treat the totals as read, so it cannot drop or merge their stores across
    // iterations.
    benchmark::ClobberMemory();
  }
  state.counters["ns/component"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualContiguous)->Arg(10000)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualScattered(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> owned;
  // The fixed seed repeats the same mix of types and the same order on each run.
  std::mt19937 rng(1);
  for (int i = 0; i < state.range(0); ++i) {
    switch (rng() % 4) {
      case 0: owned.push_back(std::make_unique<PlainA>()); break;
      case 1: owned.push_back(std::make_unique<PlainB>()); break;
      case 2: owned.push_back(std::make_unique<PlainC>()); break;
      default: owned.push_back(std::make_unique<PlainD>()); break;
    }
  }
  // Separates visiting order from allocation order; otherwise the walk could follow mostly
  // ascending addresses and gain from prefetching.
  std::shuffle(owned.begin(), owned.end(), rng);
  for (auto _ : state) {
    for (auto& p : owned) p->update(1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.counters["ns/component"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualScattered)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
