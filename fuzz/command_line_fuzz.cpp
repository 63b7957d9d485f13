// The runner's command line from arbitrary bytes, one word per line: parsed or refused as a
// usage error, never anything else.
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == '\n') words.emplace_back();
    else words.back() += char(data[i]);
  }
  try {
    qv::app::parseCommandLine(words);
  } catch (const qv::app::UsageError&) {
  }
  return 0;
}
