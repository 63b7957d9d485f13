// Helper of the prefs crash test: writes k<i> = i for i = start, start + 1, ... and prints each i
// only after its write has returned, until it is killed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: prefs_writer <database> <first index>\n");
    return 2;
  }
  qv::Log::setConsole(false);
  auto store = qv::PrefsStore::open(argv[1]);
  // Bounded so a writer the test fails to kill still ends.
  for (long i = std::atol(argv[2]), end = i + 1'000'000; i < end; ++i) {
    if (!store->setInt("k" + std::to_string(i), int32_t(i))) return 1;
    std::printf("%ld\n", i);
    std::fflush(stdout);
  }
  return 0;
}
