#pragma once
// The objects a recorder or a playback works on: the target alone, or the
// target and its active descendants, depth first in hierarchy order.
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace qv {

std::vector<Ref<Transform>> recordedObjects(Transform* target, bool allChildren);

}  // namespace qv
