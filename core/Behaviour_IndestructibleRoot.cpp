#include "core/Behaviour_IndestructibleRoot.h"

#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

// Only a root can be kept; the engine logs and refuses a child.
void Behaviour_IndestructibleRoot::onCreate() { object().keepAcrossLoads(); }

}  // namespace qv
