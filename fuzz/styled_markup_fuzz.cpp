// Feeds arbitrary text to the styled-text parser: tags it does not know show
// as text, and the plain text can never be longer than the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/StyledMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto markup = qv::parseStyledMarkup(text, qv::Color{1, 1, 1, 1}, 16.0f);
  std::string joined;
  for (auto& run : markup.runs) joined += run.text;
  if (joined != markup.plain || markup.plain.size() > size) std::abort();
  return 0;
}
