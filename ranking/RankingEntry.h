#pragma once
// One competitor on the leaderboard: the player or a rival, known by its
// scene object, with a display name and a score set from outside.
#include <string>

#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Ref.h"

namespace qv {

class Transform;

class RankingEntry {
 public:
  RankingEntry(std::string name, Transform* competitorTransform, bool isPlayer, float score);

  CallbackSlot<> _OnScoreUpdated;
  CallbackSlot<> _OnNameUpdated;

  void ChangeName(std::string newName);
  void SetScore(float newScore);

  bool isPlayer() const { return _isPlayer; }
  const std::string& competitorName() const { return _competitorName; }
  float competitorScore() const { return _competitorScore; }
  Transform* competitorTransform() const { return _competitorTransform.get(); }

 private:
  bool _isPlayer = false;
  std::string _competitorName;
  float _competitorScore = 0;
  Ref<Transform> _competitorTransform;
};

}  // namespace qv
