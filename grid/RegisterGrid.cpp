/*
 * Enters the grid's enumeration, records and components in the registry under fixed text names.
 * The easing curves go in first, with names taken from easeName, and the two records are
 * registered just ahead of the block spawner.
 */
#include "grid/RegisterGrid.h"

#include <string>

#include "grid/Behaviour_BlockSpawner.h"
#include "grid/Behaviour_GridPositionIndicator.h"
#include "grid/Behaviour_GridVisualizer.h"
#include "grid/Behaviour_MergeDragInput.h"
#include "grid/Behaviour_MergeDrawInput.h"
#include "grid/Behaviour_MergeSwipeInput.h"
#include "grid/Behaviour_MergeableBlock.h"
#include "grid/Manager_Grid.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerGridComponents(Registry& registry) {
  std::vector<std::pair<std::string, EasingCurve>> eases;
  // Casts each number from 0 to kEaseCount - 1 to a curve, so the enumeration has to count up from
  // zero without gaps. A curve numbered at or above kEaseCount would get no registered name.
  for (int i = 0; i < kEaseCount; ++i) eases.push_back({std::string(easeName(EasingCurve(i))), EasingCurve(i)});
  registry.enumeration<EasingCurve>("EasingCurve", eases);
  registry.component<Behaviour_MergeableBlock, Behaviour_Mergeable>("Behaviour_MergeableBlock");
  registry.component<Behaviour_GridPositionIndicator>("Behaviour_GridPositionIndicator");
  registry.component<Manager_Grid>("Manager_Grid");
  registry.component<Behaviour_GridVisualizer>("Behaviour_GridVisualizer");
  registry.record<GridSpawnPosition>("GridSpawnPosition");
  registry.record<BlockSpawnSetup>("BlockSpawnSetup");
  registry.component<Behaviour_BlockSpawner>("Behaviour_BlockSpawner");
  registry.component<Behaviour_MergeDragInput>("Behaviour_MergeDragInput");
  registry.component<Behaviour_MergeDrawInput>("Behaviour_MergeDrawInput");
  registry.component<Behaviour_MergeSwipeInput>("Behaviour_MergeSwipeInput");
}

}  // namespace qv
