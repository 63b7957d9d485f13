#pragma once
// Whether a captured log has an entry of `level` whose text contains `part`.
#include <algorithm>
#include <string_view>

#include "platform/log/Log.h"

namespace qv::testing {

inline bool loggedPart(const LogCapture& log, LogLevel level, std::string_view part) {
  auto entries = log.entries();
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text.find(part) != std::string::npos; });
}

}  // namespace qv::testing
