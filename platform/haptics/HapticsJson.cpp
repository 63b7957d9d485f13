/*
 * Writes the record of haptic requests as a JSON array, one object per request in the order they
 * were made, with the keys in the order listed here.
 */
#include "platform/haptics/HapticsJson.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/haptics/Haptics.h"

namespace qv {

nlohmann::ordered_json hapticRequestsJson() {
  // Made an array from the start, so an empty record gives [] and not null.
  auto out = nlohmann::ordered_json::array();
  for (const HapticRequest& r : Haptics::requests()) {
    // Rounded like the scene dump, so two runs compare equal.
    double time = std::round(r.time * 1e6) / 1e6;
    out.push_back({{"kind", std::string(hapticKindName(r.kind))},
                   {"fallbackToRegular", r.fallbackToRegular},
                   {"alsoRumble", r.alsoRumble},
                   {"controllerId", r.controllerId},
                   {"plain", r.plain},
                   {"time", time},
                   {"played", r.played},
                   {"rumbled", r.rumbled}});
  }
  return out;
}

}  // namespace qv
