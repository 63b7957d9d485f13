#pragma once
// The record of haptic requests as JSON, for the runner's dumps:
// [{"kind": "HeavyImpact", "fallbackToRegular": false, "alsoRumble": true, "controllerId": -1,
//   "plain": false, "time": 1.5, "played": true, "rumbled": false}, ...]
// Only the name: the callers that read the record include the whole JSON header themselves.
#include <nlohmann/json_fwd.hpp>

namespace qv {

nlohmann::ordered_json hapticRequestsJson();

}  // namespace qv
