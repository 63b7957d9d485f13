/*
 * Tracks which level is being played and how many have been finished, and switches the level
 * objects to match. The first frame loads the saved numbers and then activates the level;
 * finishing a level advances the numbers and optionally saves them, but leaves the scene's objects
 * alone until LoadCurrentLevel or InitializeLevel runs. Hooks are raised after each of these
 * steps.
 */
#include "core/Manager_LevelProgress.h"

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Manager_LevelProgress::describe(Schema<Manager_LevelProgress>& s) {
  s.field("_saveKey", &Manager_LevelProgress::_saveKey)
      .field("currentLevel", &Manager_LevelProgress::currentLevel)
      .field("levelCounter", &Manager_LevelProgress::levelCounter)
      .field("saveAfterFinish", &Manager_LevelProgress::saveAfterFinish)
      .field("loadGameSave", &Manager_LevelProgress::loadGameSave)
      .field("levels", &Manager_LevelProgress::levels);
  s.hook("onLevelLoaded", &Manager_LevelProgress::onLevelLoaded)
      .hook("onLevelFinished", &Manager_LevelProgress::onLevelFinished)
      .hook("onGameSaved", &Manager_LevelProgress::onGameSaved)
      .hook("onGameLoaded", &Manager_LevelProgress::onGameLoaded);
  s.op("FinishLevel", &Manager_LevelProgress::FinishLevel)
      .op("LoadCurrentLevel", &Manager_LevelProgress::LoadCurrentLevel)
      .op("InitializeLevel", &Manager_LevelProgress::InitializeLevel)
      .op("LoadGame", &Manager_LevelProgress::LoadGame);
}

void Manager_LevelProgress::onFirstFrame() {
  // Loading comes first because InitializeLevel picks the level from currentLevel and
  // levelCounter.
  LoadGame();
  InitializeLevel();
}

void Manager_LevelProgress::LoadGame() {
  // With loadGameSave off, both numbers keep the values they already have, yet onGameLoaded is
  // still raised.
  if (loadGameSave) {
    PrefsStore& store = Prefs::store();
    currentLevel = store.hasKey(indexKey()) ? store.getInt(indexKey()) : 0;
    levelCounter = store.hasKey(counterKey()) ? store.getInt(counterKey()) : 0;
  }
  onGameLoaded.raise();
}

// The index must be within levels; InitializeLevel checks that before calling. A tutorial at index
// 0 is played while levelCounter is 0. With three levels finished, currentLevel is back at 0 and
// levelCounter is 3, so the tutorial is skipped and level 1 follows.
bool Manager_LevelProgress::passedTutorial(int32_t index) const {
  return levels[size_t(index)].isTutorial && index < levelCounter;
}

void Manager_LevelProgress::InitializeLevel() {
  int32_t count = int32_t(levels.size());
  // Each passed tutorial moves currentLevel up by one, so the skip ends after at most one step per level.
  while (currentLevel >= 0 && currentLevel < count && passedTutorial(currentLevel)) ++currentLevel;
  // Exactly one index can match, so the other levels' objects are switched off; entries without an
  // object are passed over.
  for (int32_t i = 0; i < count; ++i)
    if (SceneObject* o = levels[size_t(i)].levelSceneObject.get()) o->setActive(i == currentLevel);
  onLevelLoaded.raise();
}

void Manager_LevelProgress::LoadCurrentLevel() { InitializeLevel(); }

void Manager_LevelProgress::FinishLevel() {
  currentLevel += 1;
  // Wraps to the first level after the last one, while levelCounter goes on counting across
  // rounds.
  if (currentLevel >= int32_t(levels.size())) currentLevel = 0;
  levelCounter += 1;
  onLevelFinished.raise();
  if (!saveAfterFinish) return;
  // Both numbers go in one call because passedTutorial compares them, so they should be stored as
  // a pair.
  Prefs::store().setInts({{indexKey(), currentLevel}, {counterKey(), levelCounter}});
  onGameSaved.raise();
}

// Changes only the store; currentLevel and levelCounter in memory keep their values until LoadGame
// reads the zeros.
void Manager_LevelProgress::ResetSave(bool resetCurrentLevel, bool resetLevelCounter) {
  if (resetCurrentLevel) Prefs::store().setInt(indexKey(), 0);
  if (resetLevelCounter) Prefs::store().setInt(counterKey(), 0);
}

// The pointer refers into levels, so it must not be kept across a change to that vector. It is
// null only when there are no levels.
const LevelObject* Manager_LevelProgress::GetCurrentLevelObject() const {
  if (levels.empty()) {
    Log::warning("Manager_LevelProgress: there are no levels");
    return nullptr;
  }
  if (currentLevel >= 0 && currentLevel < int32_t(levels.size())) return &levels[size_t(currentLevel)];
  Log::warning("Manager_LevelProgress: level " + std::to_string(currentLevel) + " is outside the " +
               std::to_string(levels.size()) + " levels; using the first one, where finishing the last level leads");
  return &levels.front();
}

}  // namespace qv
