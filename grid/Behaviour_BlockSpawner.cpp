/*
 * Fills grid cells through one path, placeCopy, which instantiates a template, gives the block to
 * its cell and raises onBlockSpawn. The first frame runs Initialize, which follows the layout in
 * _setups or, without one, picks random cells. OnPlay starts spawnLoop, and OnWin and OnLose stop
 * it. These subscriptions are made a frame after enabling and dropped on disabling, with
 * subscribed_ keeping the two in step.
 */
#include "grid/Behaviour_BlockSpawner.h"

#include "core/Extension_Behaviour.h"
#include "core/GameManager.h"
#include "grid/Behaviour_MergeableBlock.h"
#include "grid/BlockTemplateId.h"
#include "grid/Manager_Grid.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void GridSpawnPosition::describe(Schema<GridSpawnPosition>& s) {
  s.field("x", &GridSpawnPosition::x).field("y", &GridSpawnPosition::y);
}

void BlockSpawnSetup::describe(Schema<BlockSpawnSetup>& s) {
  s.field("_gridSpawnPosition", &BlockSpawnSetup::_gridSpawnPosition).field("_blockID", &BlockSpawnSetup::_blockID);
}

void Behaviour_BlockSpawner::describe(Schema<Behaviour_BlockSpawner>& s) {
  using T = Behaviour_BlockSpawner;
  s.field("_setups", &T::_setups)
      .field("_blocks", &T::_blocks)
      .field("_gizmoColor", &T::_gizmoColor)
      .field("_startBlocksNumber", &T::_startBlocksNumber)
      .field("_spawnRate", &T::_spawnRate)
      .field("_numberOfBlockToSpawn", &T::_numberOfBlockToSpawn)
      .field("_gridManagerObjectName", &T::_gridManagerObjectName)
      .field("_blockTemplate", &T::_blockTemplate);
  s.hook("onBlockSpawn", &T::onBlockSpawn);
  s.op("StartSpawns", &T::StartSpawns).op("StopSpawn", &T::StopSpawn).op("TryToSpawn", &T::TryToSpawn);
}

// The game manager may be created after this spawner in the same scene: subscribe a frame later.
void Behaviour_BlockSpawner::onEnable() {
  // The spawner may be gone or disabled a frame later, so the call goes through a Ref and checks
  // both.
  Ref<Behaviour_BlockSpawner> self(this);
  Extension_Behaviour::DoOnNextFrame(*this, [self] {
    if (auto* s = self.get(); s && s->enabled()) s->SubscribeToEvents();
  });
}

void Behaviour_BlockSpawner::onDisable() { UnsubscribeToEvents(); }

void Behaviour_BlockSpawner::SubscribeToEvents() {
  GameManager* gm = GameManager::instance.get();
  // Switching off and on again within one frame leaves two delayed calls waiting; the flag lets
  // only the first subscribe.
  if (!gm || subscribed_) return;
  gm->OnPlay += Delegate<void()>(this, &Behaviour_BlockSpawner::StartSpawns);
  gm->OnWin += Delegate<void()>(this, &Behaviour_BlockSpawner::StopSpawn);
  gm->OnLose += Delegate<void()>(this, &Behaviour_BlockSpawner::StopSpawn);
  subscribed_ = true;
}

void Behaviour_BlockSpawner::UnsubscribeToEvents() {
  if (!subscribed_) return;
  subscribed_ = false;
  // If the manager is already gone there is nothing to detach from, and clearing the flag is
  // enough.
  if (GameManager* gm = GameManager::instance.get()) {
    gm->OnPlay -= Delegate<void()>(this, &Behaviour_BlockSpawner::StartSpawns);
    gm->OnWin -= Delegate<void()>(this, &Behaviour_BlockSpawner::StopSpawn);
    gm->OnLose -= Delegate<void()>(this, &Behaviour_BlockSpawner::StopSpawn);
  }
}

// Checks neither the cell nor Manager_Grid; each caller has to do so first.
void Behaviour_BlockSpawner::placeCopy(const ObjectTemplate& tmpl, const GridCellPtr& cell) {
  const GridPosition p = cell->gridPosition();
  SceneObject& copy = tmpl.instantiate(object().scene(), Manager_Grid::instance->grid().GetWorldPosition(p.x, p.y, p.z), Quat{});
  auto* block = copy.getComponent<Behaviour_MergeableBlock>();
  if (!block) Log::error("Behaviour_BlockSpawner on '" + name() + "': a block template has no Behaviour_MergeableBlock");
  cell->setBlock(block);
  // Raised after setBlock, so listeners find the cell already updated.
  onBlockSpawn.raise();
}

void Behaviour_BlockSpawner::Initialize() {
  if (!Manager_Grid::instance) {
    Log::error("Behaviour_BlockSpawner on '" + name() + "' needs a Manager_Grid in the scene");
    return;
  }
  // A layout replaces the random start: with even one setup, _startBlocksNumber is not used.
  if (_setups.empty()) {
    TryToSpawn(_startBlocksNumber);
    return;
  }
  for (const BlockSpawnSetup& setup : _setups) {
    const ObjectTemplate* chosen = nullptr;
    for (const auto& t : _blocks) {
      if (!t) continue;
      // The first template with the wanted id wins, and empty slots are passed over. An id that
      // none has leaves its layout cell as it was.
      if (blockIdOf(*t) == setup._blockID) {
        chosen = t.get();
        break;
      }
    }
    if (!chosen) continue;
    // The layout is flat, and its y is the grid's z: a setup at (2, 3) means cell (2, 0, 3).
    GridCellPtr cell = Manager_Grid::instance->cellAt(setup._gridSpawnPosition.x, 0, setup._gridSpawnPosition.y);
    if (!cell) {
      Log::error("Behaviour_BlockSpawner on '" + name() + "': layout cell (" + std::to_string(setup._gridSpawnPosition.x) +
                 ", 0, " + std::to_string(setup._gridSpawnPosition.y) + ") is off the board");
      continue;
    }
    placeCopy(*chosen, cell);
  }
}

void Behaviour_BlockSpawner::TryToSpawn(int repetitions) {
  if (!Manager_Grid::instance) return;
  for (int i = 0; i < repetitions; ++i) {
    GridCellPtr cell = Manager_Grid::instance->GetRandomAvailableCell();
    // No cell to be had ends the batch, so asking for 5 blocks may place fewer.
    if (!cell) return;
    SpawnBlock(cell);
  }
}

// Copies _blockTemplate, not an entry of _blocks; those serve the layout only.
void Behaviour_BlockSpawner::SpawnBlock(const GridCellPtr& cell) {
  if (!_blockTemplate || !cell || !Manager_Grid::instance) return;
  placeCopy(*_blockTemplate, cell);
}

void Behaviour_BlockSpawner::StartSpawns() {
  if (object().activeInHierarchy()) startRoutine(spawnLoop());
}

void Behaviour_BlockSpawner::StopSpawn() {
  stopAllRoutines();
  // A loop stopped while it waits never reaches its own decrement, so the count is reset here.
  loops_ = 0;
}

Routine Behaviour_BlockSpawner::spawnLoop() {
  ++loops_;
  for (;;) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->gameState != GameState::Play) break;
    // _spawnRate is the pause in seconds between batches, and the first batch comes after one such
    // pause. A win or loss during the pause ends the loop through StopSpawn, not through the state
    // test above.
    co_await seconds(_spawnRate);
    TryToSpawn(_numberOfBlockToSpawn);
  }
  --loops_;
}

}  // namespace qv
