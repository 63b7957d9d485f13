/*
 * Holds a scene's game state, its score, coins and gems, and its lists of enemies and identified
 * objects. On creation it loads the saved amounts and collects the objects with ids; on the first
 * frame it snapshots the starting amounts, works out the days since the last stored opening and
 * schedules the storing of the new one. State changes and added amounts are written to the fields
 * before their event is raised, so a listener sees the new values. Coins and gems reach the prefs
 * store only through the save and clear operations, and the score is not stored here.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/Behaviour_ID.h"
#include "core/Extension_Prefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"
#include "platform/schema/Schema.h"

namespace qv {

namespace {
constexpr const char* kCoinsKey = "coins";
constexpr const char* kGemsKey = "gems";
constexpr const char* kDefaultLocale = "en-US";

// A function-local static is built on first use, so the check can be set before any manager
// exists.
std::function<bool()>& saveSwitchCheckSlot() {
  static std::function<bool()> check;
  return check;
}
}  // namespace

// Clears the instance and the save check together, so neither outlives a reset of the statics.
// Both onSingletonCreate and setSaveSwitchCheck call this, because either may be the first to fill
// something that needs clearing.
void GameManager::registerStaticsReset() {
  Statics::onReset("GameManager", [] {
    instance.reset();
    saveSwitchCheckSlot() = nullptr;
  });
}

void GameManager::setSaveSwitchCheck(std::function<bool()> check) {
  registerStaticsReset();
  saveSwitchCheckSlot() = std::move(check);
}

const std::function<bool()>& GameManager::saveSwitchCheck() { return saveSwitchCheckSlot(); }

void GameManager::describe(Schema<GameManager>& s) {
  s.field("gameState", &GameManager::gameState)
      .field("score", &GameManager::score)
      .field("coins", &GameManager::coins)
      .field("gems", &GameManager::gems)
      .field("_startScore", &GameManager::_startScore)
      .field("_startCoins", &GameManager::_startCoins)
      .field("_startGems", &GameManager::_startGems)
      .field("gameClosedDayCount", &GameManager::gameClosedDayCount)
      .field("canLoadCoinsOnStart", &GameManager::canLoadCoinsOnStart)
      .field("canLoadGemOnStart", &GameManager::canLoadGemOnStart)
      .field("_playerTransform", &GameManager::_playerTransform)
      .field("_enemiesTransform", &GameManager::_enemiesTransform)
      .field("_objectsWithID", &GameManager::_objectsWithID)
      .field("globalObjs", &GameManager::globalObjs);
  // PlayGameDelayed and onFirstFrame pass "PlayGame" and "SaveGameOpenDay" to callLater as text,
  // so keep those strings in step with the names registered here.
  s.op("PlayGame", &GameManager::PlayGame)
      .op("PauseGame", &GameManager::PauseGame)
      .op("WaitGame", &GameManager::WaitGame)
      .op("StopGame", &GameManager::StopGame)
      .op("WinGame", &GameManager::WinGame)
      .op("LoseGame", &GameManager::LoseGame)
      .op("PlayGameDelayed", &GameManager::PlayGameDelayed)
      .op("AddScore", &GameManager::AddScore)
      .op("AddCoins", &GameManager::AddCoins)
      .op("AddGems", &GameManager::AddGems)
      .op("SaveCoins", &GameManager::SaveCoins)
      .op("SaveGems", &GameManager::SaveGems)
      .op("LoadCoins", &GameManager::LoadCoins)
      .op("LoadGems", &GameManager::LoadGems)
      .op("ClearCoins", &GameManager::ClearCoins)
      .op("ClearGems", &GameManager::ClearGems)
      .op("GetObjectsWithID", &GameManager::GetObjectsWithID)
      .op("CalculateGameClosedDays", &GameManager::CalculateGameClosedDays)
      .op("SaveGameOpenDay", &GameManager::SaveGameOpenDay);
}

// ---- lifecycle ----

void GameManager::onSingletonCreate() {
  registerStaticsReset();
  // Loading happens here rather than on the first frame so that onFirstFrame can take its starting
  // amounts from the loaded values.
  if (canLoadCoinsOnStart) LoadCoins();
  if (canLoadGemOnStart) LoadGems();
  GetObjectsWithID();
}

void GameManager::onFirstFrame() {
  const auto& saveEnabled = saveSwitchCheck();
  // Only reports that the switch is off; loading and saving in this class do not consult it.
  if (saveEnabled && !saveEnabled()) Log::error("SAVE/LOAD PROGRESS IS DISABLE!");
  _startScore = score;
  _startCoins = coins;
  _startGems = gems;
  // Must run before SaveGameOpenDay replaces the stored date, or the count would be measured from
  // the present opening.
  CalculateGameClosedDays();
  // Left within this second, the scene stores nothing: the timed call ends with it.
  callLater("SaveGameOpenDay", 1.0f);
}

// ---- states ----

void GameManager::PlayGame() {
  gameState = GameState::Play;
  OnPlay.raise();
}

void GameManager::PauseGame() {
  gameState = GameState::Pause;
  OnPause.raise();
}

void GameManager::WaitGame() {
  gameState = GameState::Wait;
  OnWait.raise();
}

void GameManager::StopGame() {
  gameState = GameState::Stop;
  OnStop.raise();
}

void GameManager::WinGame() {
  // If a win and a loss are both reported in one frame, the first call decides and only its event
  // is raised. A new round has to leave the final state through another operation, such as
  // PlayGame, before either can take effect again.
  if (gameState == GameState::Win || gameState == GameState::Lose) return;
  gameState = GameState::Win;
  OnWin.raise();
}

void GameManager::LoseGame() {
  if (gameState == GameState::Win || gameState == GameState::Lose) return;
  gameState = GameState::Lose;
  OnLose.raise();
}

// The state stays as it is until the delay has passed; OnPlay is raised then, not now.
void GameManager::PlayGameDelayed(float delay) { callLater("PlayGame", delay); }

// ---- amounts ----

void GameManager::AddScore(float amount) {
  // A negative amount subtracts, and nothing here stops the total from going below zero.
  score += amount;
  OnUpdateScore.raise();
}

void GameManager::AddCoins(float amount) {
  coins += amount;
  OnUpdateCoins.raise();
}

void GameManager::AddGems(float amount) {
  gems += amount;
  OnUpdateGems.raise();
}

void GameManager::SaveCoins() { Prefs::store().setFloat(kCoinsKey, coins); }
void GameManager::SaveGems() { Prefs::store().setFloat(kGemsKey, gems); }
// Replaces the amount in memory, so coins added since the last SaveCoins are dropped. A missing
// entry gives 0.
void GameManager::LoadCoins() { coins = Prefs::store().getFloat(kCoinsKey, 0); }
void GameManager::LoadGems() { gems = Prefs::store().getFloat(kGemsKey, 0); }

// Clears the stored and the current amount together; resetting only the field would let the next
// LoadCoins bring the old coins back.
void GameManager::ClearCoins() {
  Prefs::store().setFloat(kCoinsKey, 0);
  coins = 0;
}

void GameManager::ClearGems() {
  Prefs::store().setFloat(kGemsKey, 0);
  gems = 0;
}

// ---- player and enemies ----

void GameManager::SetPlayer(Transform* player) { _playerTransform = player; }

// Compares by identity. An entry whose transform was destroyed reads as null, so callers must
// reject a null argument before asking.
bool GameManager::holdsEnemy(Transform* enemy) const {
  return std::any_of(_enemiesTransform.begin(), _enemiesTransform.end(),
                     [enemy](const Ref<Transform>& e) { return e.get() == enemy; });
}

void GameManager::AddEnemy(Transform* enemy) {
  if (!enemy) {
    // A destroyed enemy's entry reads as empty too, so an empty one would match it.
    Log::warning("Cannot add an empty transform as an enemy");
    return;
  }
  if (holdsEnemy(enemy)) {
    Log::warning("Cannot add the transform `" + enemy->object().name() +
                 "` as an enemy becausethat already exist as an enemy...");
    return;
  }
  _enemiesTransform.emplace_back(enemy);
}

void GameManager::RemoveEnemy(Transform* enemy) {
  if (!enemy) {
    Log::warning("Cannot remove an empty transform from the enemies");
    return;
  }
  if (!holdsEnemy(enemy)) {
    Log::warning("Cannot remove `" + enemy->object().name() + "` because they don`t exist as enemy...");
    return;
  }
  // The holdsEnemy test above guarantees a match, so the iterator is never end(), which erase
  // would not accept.
  auto it = std::find_if(_enemiesTransform.begin(), _enemiesTransform.end(),
                         [enemy](const Ref<Transform>& e) { return e.get() == enemy; });
  _enemiesTransform.erase(it);
  // Raised after the erase, so listeners that count the enemies see the shortened list.
  OnRemoveEnemy.raise();
}

// ---- objects by id and by name ----

void GameManager::GetObjectsWithID() {
  std::vector<Behaviour_ID*> found = runtime().findComponents<Behaviour_ID>(true);
  // An empty search keeps the present list. Otherwise the result replaces it whole, including
  // entries put there by setObjectsWithID or addObjectWithID.
  if (found.empty()) return;
  _objectsWithID.assign(found.begin(), found.end());
}

// When several live objects share an id, the earliest in the list is returned; entries of
// destroyed objects are skipped.
SceneObject* GameManager::GetObjectOfId(std::string_view id) const {
  for (const Ref<Behaviour_ID>& entry : _objectsWithID)
    if (entry && entry->ID() == id) return &entry->object();
  return nullptr;
}

SceneObject* GameManager::GetGlobalObj(std::string_view objName) const {
  for (const Ref<SceneObject>& obj : globalObjs)
    if (obj && obj->name() == objName) return obj.get();
  return nullptr;
}

// Prevents a second entry for a component that GetObjectsWithID has already collected. The test is
// on the component, not its id, so two components with equal ids are both kept.
void GameManager::addObjectWithID(Behaviour_ID& object) {
  for (const Ref<Behaviour_ID>& entry : _objectsWithID)
    if (entry.get() == &object) return;
  _objectsWithID.emplace_back(&object);
}

// ---- days since the last opening ----

std::string GameManager::locale() const {
  // Writing and reading the opening date both take the locale from here, because the stored text
  // has to be parsed in the format it was written in.
  const auto& settings = runtime().project().settings;
  auto it = settings.find("locale");
  return it == settings.end() ? std::string(kDefaultLocale) : it->second;
}

void GameManager::CalculateGameClosedDays() {
  if (!Prefs::store().hasKey(GAME_OPEN_KEY)) {
    gameClosedDayCount = kFirstRunDayCount;
    return;
  }
  // An unreadable text counts as the earliest date, which only makes the count large.
  DateTime opened = Extension_Prefs::GetDateText(GAME_OPEN_KEY, locale()).value_or(DateTime{0, DateKind::Local});
  // Today counts from midnight while the stored opening keeps its time of day. Opened Monday 10:00
  // and again Wednesday 09:00, the difference is 1 day 14 hours, so the count is 1. Opened today
  // at 08:00, it is minus 8 hours, which truncates to 0 rather than -1.
  DateTime todayMidnight = runtime().clock().localNow().date();
  // Integer division truncates toward zero, as the count asks.
  gameClosedDayCount = int32_t((todayMidnight - opened).count() / kTicksPerDay);
}

void GameManager::SaveGameOpenDay() {
  Extension_Prefs::SetDateText(GAME_OPEN_KEY, runtime().clock().localNow(), locale());
}

}  // namespace qv
