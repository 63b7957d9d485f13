// Helper of the prefs crash and race tests.
//   prefs_writer DB FIRST      for i = FIRST, FIRST + 1, ...: k<i>_a, k<i>_b, last_a and last_b = i,
//                              in one write each; prints i only after its write has returned
//   prefs_writer DB KEY once   opens the store, writes KEY = 1 and ends (0 when it was written)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: prefs_writer <database> <first index> | <database> <key> once\n");
    return 2;
  }
  std::string mode = argc == 4 ? argv[3] : "";
  qv::Log::setConsole(mode == "once");
  try {
    auto store = qv::PrefsStore::open(argv[1]);
    if (mode == "once") return store->setInt(argv[2], 1) ? 0 : 1;
    // Bounded so a writer the test fails to kill still ends.
    for (long i = std::atol(argv[2]), end = i + 1'000'000; i < end; ++i) {
      std::string k = "k" + std::to_string(i);
      auto v = int32_t(i);
      if (!store->setInts({{k + "_a", v}, {k + "_b", v}, {"last_a", v}, {"last_b", v}})) return 1;
      std::printf("%ld\n", i);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "prefs_writer: %s\n", e.what());
    return 1;
  }
  return 0;
}
