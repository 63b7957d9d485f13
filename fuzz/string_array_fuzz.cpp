// Feeds arbitrary entry text to the string-array decoder. Besides not crashing, a decoded array
// must encode back to an entry that decodes to the same array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Extension_Prefs.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (qv::Log::setConsole(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto decoded = qv::Extension_Prefs::DecodeStringArray("fuzz", text);

  std::vector<std::optional<std::string>> values(decoded.begin(), decoded.end());
  auto encoded = qv::Extension_Prefs::EncodeStringArray("fuzz", values);
  if (!encoded) std::abort();  // every decoded element is at most 255 bytes
  if (qv::Extension_Prefs::DecodeStringArray("fuzz", *encoded) != decoded) std::abort();
  return 0;
}
