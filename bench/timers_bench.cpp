// Timed calls and routines: 10,000 pending, made with random delays of 0 to
// 2 s, then the frames of those two seconds while they fire. The baseline is
// a plain binary heap of (due time, std::function) fired by the same frames.
// Each firing case reports the mean frame while they fire (the benchmark's
// time), what making the 10,000 cost, and how many fired.
//
// `owners` spreads the 10,000 over that many components: 10,000 is one each,
// 1 puts every call on one component (the peer's single timer target).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <vector>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace {
using namespace qv;
using Clock = std::chrono::steady_clock;

constexpr int kPending = 10000;
constexpr double kFrame = 1.0 / 60;
constexpr int kFiringFrames = 121;  // two seconds of frames and the one the last is due in
constexpr int kRuns = 20;  // whole two-second runs per case; the time is per frame

double microsSince(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

std::vector<double> delays() {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> d(0.0, 2.0);
  std::vector<double> out(kPending);
  for (double& x : out) x = d(rng);
  return out;
}

class Target : public Component {
 public:
  static inline long hits = 0;
  void Hit() { ++hits; }
};

struct PlainTarget {
  void Hit() { ++Target::hits; }
};

Routine waitThenHit(Target* t, double delay) {
  co_await seconds(delay);
  t->Hit();
}

void registerHit() {
  static bool done = [] {
    componentTypeOf<Target>().addOperation({"Hit", ArgKind::None, [](Component& c, const Arg&) { static_cast<Target&>(c).Hit(); }});
    return true;
  }();
  (void)done;
}

std::vector<Target*> makeTargets(Runtime& rt, int owners) {
  Scene& s = rt.createScene("bench");
  std::vector<Target*> out;
  for (int i = 0; i < owners; ++i) out.push_back(&s.createObject("t").addComponent<Target>());
  return out;
}

// Runs the firing frames and reports their mean as the iteration's time.
void runFiringFrames(benchmark::State& state, Runtime& rt) {
  auto t0 = Clock::now();
  for (int f = 0; f < kFiringFrames; ++f) rt.frame(kFrame);
  state.SetIterationTime(microsSince(t0) * 1e-6 / kFiringFrames);
}

void report(benchmark::State& state, double setupMicros, long fired) {
  state.counters["setup_us"] = benchmark::Counter(setupMicros, benchmark::Counter::kAvgIterations);
  state.counters["fired"] = benchmark::Counter(double(fired), benchmark::Counter::kAvgIterations);
}

void BM_TimedCallsFiring(benchmark::State& state) {
  Log::setConsole(false);
  registerHit();
  Runtime rt;
  auto targets = makeTargets(rt, int(state.range(0)));
  const auto due = delays();
  double setup = 0;
  long fired = 0;
  for (auto _ : state) {
    Target::hits = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < kPending; ++i) targets[size_t(i) % targets.size()]->callLater("Hit", float(due[size_t(i)]));
    setup += microsSince(t0);
    runFiringFrames(state, rt);
    fired += Target::hits;
  }
  report(state, setup, fired);
}
BENCHMARK(BM_TimedCallsFiring)->ArgName("owners")->Arg(10000)->Arg(1)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMicrosecond);

void BM_RoutinesFiring(benchmark::State& state) {
  Log::setConsole(false);
  Runtime rt;
  auto targets = makeTargets(rt, int(state.range(0)));
  const auto due = delays();
  double setup = 0;
  long fired = 0;
  for (auto _ : state) {
    Target::hits = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < kPending; ++i) {
      Target* t = targets[size_t(i) % targets.size()];
      t->startRoutine(waitThenHit(t, due[size_t(i)]));
    }
    setup += microsSince(t0);
    runFiringFrames(state, rt);
    fired += Target::hits;
  }
  report(state, setup, fired);
}
BENCHMARK(BM_RoutinesFiring)->ArgName("owners")->Arg(10000)->Arg(1)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMicrosecond);

// What a timer queue needs at the least: a binary heap ordered by due time,
// then by the order the calls were made.
class PlainTimerHeap {
 public:
  void schedule(double due, std::function<void()> fn) {
    heap_.push_back({due, seq_++, std::move(fn)});
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  void fire(double now) {
    while (!heap_.empty() && heap_.front().due <= now) {
      std::pop_heap(heap_.begin(), heap_.end(), later);
      std::function<void()> fn = std::move(heap_.back().fn);
      heap_.pop_back();
      fn();
    }
  }

 private:
  struct Entry {
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };
  static bool later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
  std::vector<Entry> heap_;
  uint64_t seq_ = 0;
};

void BM_PlainTimerHeapFiring(benchmark::State& state) {
  PlainTimerHeap heap;
  PlainTarget target;
  const auto due = delays();
  double now = 0, setup = 0;
  long fired = 0;
  for (auto _ : state) {
    Target::hits = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < kPending; ++i) {
      PlainTarget* t = &target;
      heap.schedule(now + due[size_t(i)], [t] { t->Hit(); });
    }
    setup += microsSince(t0);
    t0 = Clock::now();
    for (int f = 0; f < kFiringFrames; ++f) {
      now += kFrame;
      heap.fire(now);
    }
    state.SetIterationTime(microsSince(t0) * 1e-6 / kFiringFrames);
    fired += Target::hits;
  }
  report(state, setup, fired);
}
BENCHMARK(BM_PlainTimerHeapFiring)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMicrosecond);

// The frame with nothing pending, the floor under both firing cases.
void BM_EmptyFrame(benchmark::State& state) {
  Log::setConsole(false);
  Runtime rt;
  for (auto _ : state) rt.frame(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
