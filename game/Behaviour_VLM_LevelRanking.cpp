/*
 * Fills a ranking board with the player and a kept set of rivals, once per component. Fill raises
 * the stored win count, creates a scene object for each competitor, registers it with the board
 * and gathers the scores, which it sends only after all competitors have been added. rivals()
 * supplies names and paces, either from prefs or by drawing and storing a new set.
 */
#include "game/Behaviour_VLM_LevelRanking.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "ranking/Behaviour_FakeNameGenerator.h"
#include "ranking/Manager_Ranking.h"
#include "ranking/RankingEntry.h"
#include "views/Data_ColorData.h"
#include "views/View_ColorChanger.h"

namespace qv {

void Behaviour_VLM_LevelRanking::describe(Schema<Behaviour_VLM_LevelRanking>& s) {
  using T = Behaviour_VLM_LevelRanking;
  s.field("_board", &T::_board)
      .field("_names", &T::_names)
      .field("_playerColors", &T::_playerColors)
      .field("_rivals", &T::_rivals)
      .field("_pointsPerLevel", &T::_pointsPerLevel)
      .field("_minPace", &T::_minPace)
      .field("_maxPace", &T::_maxPace)
      .field("_prefsKey", &T::_prefsKey);
  s.op("Fill", &T::Fill);
}

std::vector<Behaviour_VLM_LevelRanking::Rival> Behaviour_VLM_LevelRanking::rivals() {
  std::vector<Rival> kept;
  const std::string stored = Prefs::store().getString(_prefsKey, "");
  // Exceptions are turned off for the parse: unreadable text gives a discarded value, which is not
  // an array, so a damaged record counts as holding no rivals instead of throwing.
  nlohmann::json record = nlohmann::json::parse(stored, nullptr, false);
  if (record.is_array())
    for (const auto& r : record)
      if (r.is_object() && r.contains("name") && r["name"].is_string() && r.contains("pace") && r["pace"].is_number())
        kept.push_back({r["name"].get<std::string>(), r["pace"].get<float>()});
  // Malformed entries were skipped above, so a single bad one, or a changed _rivals, makes the
  // sizes differ and the whole set is drawn again. A negative _rivals counts as zero.
  if (kept.size() == size_t(std::max(0, _rivals))) return kept;
  if (!stored.empty()) Log::info("The kept rivals under " + _prefsKey + " do not fit this board; new rivals are drawn.");

  kept.clear();
  Behaviour_FakeNameGenerator* names = _names.get();
  if (names && !names->fakeNamesAsset()) names->Setup();
  nlohmann::json out = nlohmann::json::array();
  for (int32_t i = 0; i < _rivals; ++i) {
    Rival r{names ? names->GetRandomName() : "Rival " + std::to_string(i + 1),
            runtime().random().range(_minPace, _maxPace)};
    // An empty name from the generator falls back to the numbered form; at i = 2 that is "Rival
    // 3".
    if (r.name.empty()) r.name = "Rival " + std::to_string(i + 1);
    out.push_back({{"name", r.name}, {"pace", r.pace}});
    kept.push_back(std::move(r));
  }
  Prefs::store().setString(_prefsKey, out.dump());
  return kept;
}

// Competitors are empty roots of this scene: the board tells the player by the tag of the root.
SceneObject& Behaviour_VLM_LevelRanking::competitor(const std::string& name, bool player) {
  SceneObject& o = object().scene().createObject(name);
  if (!player) return o;
  o.setTag("Player");
  if (_playerColors) o.addComponent<View_ColorChanger>().ChangeColorData(_playerColors);
  return o;
}

void Behaviour_VLM_LevelRanking::Fill() {
  Manager_Ranking* board = _board.get();
  // The board is checked before filled_ is set, so a call without a board neither counts a win nor
  // uses up the one fill.
  if (filled_ || !board) return;
  filled_ = true;
  const int32_t won = Prefs::store().getInt(_prefsKey + "_won", 0) + 1;
  Prefs::store().setInt(_prefsKey + "_won", won);
  GameManager* gm = GameManager::instance.get();
  const float coins = gm ? gm->coins : 0;

  SceneObject& you = competitor("Ranking YOU", true);
  board->AddCompetitor(&you);
  std::vector<std::pair<SceneObject*, float>> scores{{&you, float(won * _pointsPerLevel) + coins}};
  for (const Rival& r : rivals()) {
    SceneObject& rival = competitor("Ranking " + r.name, false);
    board->AddCompetitor(&rival);
    // The shown name is set on the board's own entry, found by its transform, because the scene
    // object's name carries the "Ranking " prefix.
    for (const auto& entry : board->ranking())
      if (entry->competitorTransform() == &rival.transform()) entry->ChangeName(r.name);
    // Coins do not enter a rival's score: after 3 wins at 100 points per level, a pace of 1.2
    // gives 360, against the player's 300 plus coins.
    scores.push_back({&rival, std::round(r.pace * float(won * _pointsPerLevel))});
  }
  for (auto& [o, score] : scores) board->UpdateCompetitorScore(&o->transform(), score);
}

}  // namespace qv
