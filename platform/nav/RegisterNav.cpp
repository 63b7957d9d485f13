/*
 * Ties each navigation component type to its name in the registry; scene files use that string, so
 * renaming a class must leave it alone.
 */
#include "platform/nav/RegisterNav.h"

#include "platform/nav/DestinationSetter.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/PathMover.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerNavComponents(Registry& registry) {
  registry.component<NavGrid>("NavGrid");
  registry.component<PathMover>("PathMover");
  registry.component<DestinationSetter>("DestinationSetter");
  registry.component<NavObstacle>("NavObstacle");
}

}  // namespace qv
