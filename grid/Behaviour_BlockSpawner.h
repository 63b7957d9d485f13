#pragma once
// Fills the merge board with blocks: once at the start (a hand-placed layout,
// or random blocks) and then, while the game is in play, batches on random
// free cells at a fixed rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "grid/GridCell.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;

struct GridSpawnPosition {
  static void describe(Schema<GridSpawnPosition>& s);
  int32_t x = 0;
  int32_t y = 0;  // the grid's z
};

struct BlockSpawnSetup {
  static void describe(Schema<BlockSpawnSetup>& s);
  GridSpawnPosition _gridSpawnPosition;
  std::string _blockID;
  GridSpawnPosition gridSpawnPosition() const { return _gridSpawnPosition; }
  const std::string& blockID() const { return _blockID; }
};

class Behaviour_BlockSpawner : public Component {
 public:
  static void describe(Schema<Behaviour_BlockSpawner>& s);

  std::vector<BlockSpawnSetup> _setups;
  std::vector<std::shared_ptr<ObjectTemplate>> _blocks;
  Color _gizmoColor{};
  int32_t _startBlocksNumber = 0;
  float _spawnRate = 0;
  int32_t _numberOfBlockToSpawn = 0;
  std::string _gridManagerObjectName;
  std::shared_ptr<ObjectTemplate> _blockTemplate;
  EventHook<> onBlockSpawn;

  void Initialize();
  void StartSpawns();
  void StopSpawn();
  void TryToSpawn(int repetitions);
  void SpawnBlock(const GridCellPtr& cell);
  int runningLoops() const { return loops_; }

  void onEnable() override;
  void onDisable() override;
  void onFirstFrame() override { Initialize(); }

 private:
  Routine spawnLoop();
  void SubscribeToEvents();
  void UnsubscribeToEvents();
  void placeCopy(const ObjectTemplate& tmpl, const GridCellPtr& cell);
  int loops_ = 0;
  bool subscribed_ = false;
};

}  // namespace qv
