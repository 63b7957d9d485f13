// One event with 1,000 listeners raised 10,000 times: a callback slot of
// member-function delegates, an event hook with the same listeners added from
// code, an event hook whose 1,000 listeners were authored (target object and
// operation name, as a scene file gives them), and the baseline, a plain
// vector of std::function. The benchmark's time is one raise.
//
// BM_AuthoredAgainstPlainList raises an authored hook and a plain list in
// turn within one benchmark, so both see the same machine, and reports the
// ratio of their median raises ("authored/plain").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "platform/events/CallbackSlot.h"
#include "platform/events/EventHook.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace {
using namespace qv;

constexpr int kListeners = 1000;
constexpr int kRaises = 10000;

class Listener : public Component {
 public:
  long hits = 0;
  void Hit() { ++hits; }
};

struct Listeners {
  Listeners() {
    Log::setConsole(false);
    static bool registered = [] {
      componentTypeOf<Listener>().addOperation({"Hit", ArgKind::None, [](Component& c, const Arg&) { static_cast<Listener&>(c).Hit(); }});
      return true;
    }();
    (void)registered;
    Scene& s = rt.createScene("bench");
    for (int i = 0; i < kListeners; ++i) all.push_back(&s.createObject("l").addComponent<Listener>());
  }
  // Every listener must have been called once per raise.
  void check(benchmark::State& state, long raises) {
    long calls = 0;
    for (Listener* l : all) calls += l->hits;
    if (calls != raises * kListeners) state.SkipWithError("a listener missed a raise");
  }
  Runtime rt;
  std::vector<Listener*> all;
};

// One iteration is one raise, and each case runs a fixed number of them.
template <class Raise>
void raiseMany(benchmark::State& state, Listeners& ls, Raise&& raise) {
  for (auto _ : state) raise();
  ls.check(state, long(state.iterations()));
  state.counters["ns/listener"] =
      benchmark::Counter(kListeners, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CallbackSlotRaise(benchmark::State& state) {
  Listeners ls;
  CallbackSlot<> slot;
  for (Listener* l : ls.all) slot += Delegate<void()>(l, &Listener::Hit);
  raiseMany(state, ls, [&] { slot.raise(); });
}
BENCHMARK(BM_CallbackSlotRaise)->Iterations(kRaises)->Unit(benchmark::kMicrosecond);

void BM_EventHookRaise(benchmark::State& state) {
  Listeners ls;
  EventHook<> hook;
  for (Listener* l : ls.all) hook.addListener(Delegate<void()>(l, &Listener::Hit));
  raiseMany(state, ls, [&] { hook.raise(); });
}
BENCHMARK(BM_EventHookRaise)->Iterations(kRaises)->Unit(benchmark::kMicrosecond);

// Authored listeners, resolved once (as building a scene does) into their component and operation.
void authorAll(Listeners& ls, EventHook<>& hook) {
  for (Listener* l : ls.all) {
    AuthoredListener a;
    a.target = &l->object();
    a.operation = "Hit";
    hook.addAuthored(a);
  }
  hook.resolveListeners();
}

std::vector<std::function<void()>> plainList(Listeners& ls) {
  std::vector<std::function<void()>> list;
  for (Listener* l : ls.all) list.push_back([l] { l->Hit(); });
  return list;
}

void BM_EventHookAuthoredRaise(benchmark::State& state) {
  Listeners ls;
  EventHook<> hook;
  authorAll(ls, hook);
  raiseMany(state, ls, [&] { hook.raise(); });
}
BENCHMARK(BM_EventHookAuthoredRaise)->Iterations(kRaises)->Unit(benchmark::kMicrosecond);

void BM_PlainFunctionListRaise(benchmark::State& state) {
  Listeners ls;
  auto list = plainList(ls);
  raiseMany(state, ls, [&] {
    for (auto& f : list) f();
  });
}
BENCHMARK(BM_PlainFunctionListRaise)->Iterations(kRaises)->Unit(benchmark::kMicrosecond);

// One iteration is one raise of each; the time is both together. The ratio is of the median
// raises, so a preemption on the shared machine lands in neither side's figure.
void BM_AuthoredAgainstPlainList(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Listeners ls;  // both call the same components
  EventHook<> hook;
  authorAll(ls, hook);
  auto list = plainList(ls);
  std::vector<double> authored, plain;
  authored.reserve(kRaises);
  plain.reserve(kRaises);
  // Which goes first alternates: the second finds the caches as the first left them.
  auto timed = [](auto&& raise) {
    const auto start = Clock::now();
    raise();
    return double((Clock::now() - start).count());
  };
  auto raiseHook = [&] { hook.raise(); };
  auto raiseList = [&] {
    for (auto& f : list) f();
  };
  bool hookFirst = true;
  for (auto _ : state) {
    if (hookFirst) {
      authored.push_back(timed(raiseHook));
      plain.push_back(timed(raiseList));
    } else {
      plain.push_back(timed(raiseList));
      authored.push_back(timed(raiseHook));
    }
    hookFirst = !hookFirst;
  }
  ls.check(state, 2 * long(state.iterations()));
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double a = median(authored), p = median(plain);
  state.counters["authored_ns"] = a;
  state.counters["plain_ns"] = p;
  state.counters["authored/plain"] = a / p;
}
BENCHMARK(BM_AuthoredAgainstPlainList)->Iterations(kRaises)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
