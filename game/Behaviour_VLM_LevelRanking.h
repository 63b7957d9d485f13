#pragma once
// The win panel's leaderboard: the player ("YOU") and `_rivals` rivals with
// names drawn once from the name generator and a pace each, both kept under
// `_prefsKey` so the same rivals come back level after level. Every Fill (at a
// win) counts one more level won under `_prefsKey` + "_won"; the player scores
// `_pointsPerLevel` per level won plus the coin balance, a rival its pace times
// `_pointsPerLevel` per level, so the rivals keep step with the player's progress.
// The player's row takes the "ui" colour of `_playerColors` (the board's rows
// read it from a colour-theme view on the competitor).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Manager_Ranking;
class Behaviour_FakeNameGenerator;
class SceneObject;
class Data_ColorData;

class Behaviour_VLM_LevelRanking : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_LevelRanking>& s);

  void Fill();

  struct Rival {
    std::string name;
    float pace = 1;
  };
  // The kept rivals; a record that does not read as `_rivals` named rivals is drawn again.
  std::vector<Rival> rivals();

 private:
  SceneObject& competitor(const std::string& name, bool player);

  Ref<Manager_Ranking> _board;
  Ref<Behaviour_FakeNameGenerator> _names;
  std::shared_ptr<Data_ColorData> _playerColors;
  int32_t _rivals = 4;
  int32_t _pointsPerLevel = 100;
  float _minPace = 0.6f;
  float _maxPace = 1.4f;
  std::string _prefsKey = "hammerRivals";
  bool filled_ = false;
};

}  // namespace qv
