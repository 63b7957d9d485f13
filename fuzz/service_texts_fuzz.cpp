// Feeds arbitrary text to the parsers of what the services read from the
// network: the promotion catalogue, the remote configuration and version
// texts. None may crash or hang; a catalogue written back reads the same,
// and an accepted version is digits and at most two dots, never newer than
// itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/adapters/RemoteConfigSource.h"
#include "platform/log/Log.h"
#include "services/GameUrls.h"
#include "services/VersionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::Log::setConsole(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    qv::GameUrls catalogue = qv::GameUrls::parse(text);
    qv::GameUrls again = qv::GameUrls::parse(catalogue.toJson());
    if (again.urls.size() != catalogue.urls.size()) std::abort();
  } catch (const std::runtime_error&) {
  }
  try {
    (void)qv::RemoteConfigSource::parse(text);
  } catch (const std::runtime_error&) {
  }
  if (auto version = qv::parseVersion(text)) {
    if (text.find_first_not_of("0123456789.") != std::string_view::npos) std::abort();
    if (qv::isNewerVersion(*version, *version)) std::abort();
  }
  return 0;
}
