/*
 * Registers the performance monitor, console and scene explorer component types with the given
 * registry, each under its class name.
 */
#include "platform/debug/RegisterDebug.h"

#include "platform/debug/InGameConsole.h"
#include "platform/debug/PerformanceMonitor.h"
#include "platform/debug/SceneExplorer.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerDebugComponents(Registry& registry) {
  registry.component<PerformanceMonitor>("PerformanceMonitor");
  registry.component<InGameConsole>("InGameConsole");
  registry.component<SceneExplorer>("SceneExplorer");
}

}  // namespace qv
