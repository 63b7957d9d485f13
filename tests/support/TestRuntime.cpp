/*
 * Builds the runtime for each test, steps its frames, and keeps the console quiet until the
 * runtime is gone.
 */
#include "tests/support/TestRuntime.h"

#include "platform/prefs/Prefs.h"

namespace qv::testing {

TestRuntime::TestRuntime() {
  Log::setConsole(false);
  Prefs::install(PrefsStore::open(":memory:"));
  rt = std::make_unique<Runtime>();
  auto c = std::make_unique<ManualClock>(*DateTime::fromCivil(2026, 3, 14, 15, 0, 0, 0, DateKind::Utc), 0);
  // The runtime takes ownership below; this pointer only borrows the clock.
  clock = c.get();
  rt->setClock(std::move(c));
  scene_ = &rt->createScene("Test", 0);
}

TestRuntime::~TestRuntime() {
  rt.reset();
  Log::setConsole(true);
}

void TestRuntime::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) rt->frame(dt);
}

void TestRuntime::advance(double seconds, double dt) {
  // The small allowance stops rounding in the summed frame times from adding an extra frame.
  double end = rt->time().time + seconds - 1e-9;
  while (rt->time().time < end) rt->frame(dt);
}

}  // namespace qv::testing
