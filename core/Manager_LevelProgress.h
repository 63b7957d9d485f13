#pragma once
// Runs a game whose levels all live in one scene: switches the level to play
// on and the others off, moves to the next level (wrapping after the last),
// skips tutorial levels already passed and keeps the level index and the
// count of finished levels in the prefs store.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LevelObject.h"
#include "core/Singleton.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;

class Manager_LevelProgress : public Singleton<Manager_LevelProgress, SingletonPolicy::LastWinsClearedOnDestroy> {
 private:
  std::string _saveKey;

 public:
  int32_t currentLevel = 0;
  int32_t levelCounter = 0;
  bool saveAfterFinish = false;
  bool loadGameSave = false;
  std::vector<LevelObject> levels;
  EventHook<> onLevelLoaded;
  EventHook<> onLevelFinished;
  EventHook<> onGameSaved;
  EventHook<> onGameLoaded;

  static void describe(Schema<Manager_LevelProgress>& s);

  void onFirstFrame() override;

  void FinishLevel();
  void LoadCurrentLevel();
  void InitializeLevel();
  void LoadGame();
  void ResetSave(bool resetCurrentLevel, bool resetLevelCounter);
  int32_t GetLevelCounter() const { return levelCounter; }
  // The number of levels finished, which keeps counting when the levels wrap.
  int32_t GetCurrentLevel() const { return levelCounter; }
  // Null for an empty list; an index outside the list warns and gives the first level,
  // where finishing the last one wraps to.
  const LevelObject* GetCurrentLevelObject() const;

  const std::string& saveKey() const { return _saveKey; }
  void setSaveKey(std::string key) { _saveKey = std::move(key); }

 private:
  std::string indexKey() const { return _saveKey + "_levelIndex"; }
  std::string counterKey() const { return _saveKey + "_levelCounter"; }
  bool passedTutorial(int32_t index) const;
};

}  // namespace qv
