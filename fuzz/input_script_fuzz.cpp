// Feeds arbitrary text to the input-script parser: it must either return
// events or throw its own error, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/InputScript.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (qv::Log::setConsole(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto script = qv::InputScript::parse(text);
    (void)script.events().size();
  } catch (const qv::InputScriptError&) {
  }
  return 0;
}
