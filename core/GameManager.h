#pragma once
// The hub of a game scene: the state machine, score and the two currencies,
// the player and enemy references and the objects that carry an id. Every
// change is announced synchronously through the events below; listeners read
// the new values from the manager.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "core/Singleton.h"
#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_ID;

class GameManager : public Singleton<GameManager, SingletonPolicy::LastWins> {
 public:
  static constexpr std::string_view GAME_OPEN_KEY = "Last Game Open Date";
  // The count a first run gets, when no opening was ever stored.
  static constexpr int32_t kFirstRunDayCount = 9999999;

  GameState gameState = GameState::Pause;
  float score = 0;
  float coins = 0;
  float gems = 0;

 private:
  float _startScore = 0;
  float _startCoins = 0;
  float _startGems = 0;

 public:
  int32_t gameClosedDayCount = 0;
  bool canLoadCoinsOnStart = true;
  bool canLoadGemOnStart = true;

 private:
  Ref<Transform> _playerTransform;
  std::vector<Ref<Transform>> _enemiesTransform;
  std::vector<Ref<Behaviour_ID>> _objectsWithID;

 public:
  std::vector<Ref<SceneObject>> globalObjs;

  CallbackSlot<> OnPlay;
  CallbackSlot<> OnWin;
  CallbackSlot<> OnLose;
  CallbackSlot<> OnPause;
  CallbackSlot<> OnWait;
  CallbackSlot<> OnStop;
  CallbackSlot<> OnUpdateScore;
  CallbackSlot<> OnUpdateCoins;
  CallbackSlot<> OnUpdateGems;
  CallbackSlot<> OnRemoveEnemy;

  // The scene sequencer sets this while it exists; it answers whether the
  // sequencer's global save switch is on. Empty means no sequencer, and the
  // first frame then makes no check. Cleared with the runtime's statics.
  static void setSaveSwitchCheck(std::function<bool()> check);
  static const std::function<bool()>& saveSwitchCheck();

  static void describe(Schema<GameManager>& s);

  void onSingletonCreate() override;
  void onFirstFrame() override;

  // State operations: each sets the state, then raises its event.
  void PlayGame();
  void PauseGame();
  void WaitGame();
  void StopGame();
  // Ignored while the state is Win or Lose: the first final state reached stands.
  void WinGame();
  void LoseGame();
  void PlayGameDelayed(float delay);

  // None of these writes the prefs store; SaveCoins and SaveGems do.
  void AddScore(float amount);
  void AddCoins(float amount);
  void AddGems(float amount);
  void SaveCoins();
  void SaveGems();
  void LoadCoins();
  void LoadGems();
  void ClearCoins();
  void ClearGems();

  void SetPlayer(Transform* player);
  void AddEnemy(Transform* enemy);
  void RemoveEnemy(Transform* enemy);

  void GetObjectsWithID();
  SceneObject* GetObjectOfId(std::string_view id) const;
  SceneObject* GetGlobalObj(std::string_view objName) const;

  void CalculateGameClosedDays();
  void SaveGameOpenDay();

  float startScore() const { return _startScore; }
  float startCoins() const { return _startCoins; }
  float startGems() const { return _startGems; }
  Transform* playerTransform() const { return _playerTransform.get(); }
  const std::vector<Ref<Transform>>& enemiesTransform() const { return _enemiesTransform; }
  const std::vector<Ref<Behaviour_ID>>& objectsWithID() const { return _objectsWithID; }
  void setObjectsWithID(std::vector<Ref<Behaviour_ID>> objects) { _objectsWithID = std::move(objects); }
  // Behaviour_ID adds itself here on its first frame.
  void addObjectWithID(Behaviour_ID& object);

 private:
  static void registerStaticsReset();
  bool holdsEnemy(Transform* enemy) const;
  std::string locale() const;
};

}  // namespace qv
