#pragma once
// The live leaderboard of the scene's competitors, best score first, held in
// memory only. It also carries what the leaderboard views read: how many
// leading places widen, by how much, and the score shown as 100 %.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/events/CallbackSlot.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "ranking/RankingEntry.h"

namespace qv {

template <class T>
class Schema;

class Manager_Ranking : public Singleton<Manager_Ranking, SingletonPolicy::FirstWins> {
 public:
  bool onSecondInstance() override;

 private:
  int32_t _numberOfEntriesHighlighted = 0;
  float _widthSizeModifier = 0;
  float _numberToWin = 0;
  std::vector<std::shared_ptr<RankingEntry>> _ranking;

 public:
  EventHook<> _onRankingUpdated;
  EventHook<> _onCompetitorAdded;
  CallbackSlot<std::shared_ptr<RankingEntry>> OnCompetitorAddedAction;

  static void describe(Schema<Manager_Ranking>& s);


  void AddCompetitor(Transform* competitor);
  void AddCompetitor(SceneObject* competitor) { AddCompetitor(competitor ? &competitor->transform() : nullptr); }
  void UpdateCompetitorScore(Transform* competitor, float newScore);
  void SetNumberToWin(float newValue) { _numberToWin = newValue; }

  int32_t numberOfEntriesHighlighted() const { return _numberOfEntriesHighlighted; }
  float widthSizeModifier() const { return _widthSizeModifier; }
  float numberToWin() const { return _numberToWin; }
  const std::vector<std::shared_ptr<RankingEntry>>& ranking() const { return _ranking; }
  EventHook<>& onRankingUpdated() { return _onRankingUpdated; }
  // The 0-based place of `entry`, or -1 when it is not on the board.
  int positionOf(const RankingEntry* entry) const;

  void configure(int32_t highlighted, float widthModifier, float numberToWin) {
    _numberOfEntriesHighlighted = highlighted;
    _widthSizeModifier = widthModifier;
    _numberToWin = numberToWin;
  }

 private:
  void UpdateRanking();
};

}  // namespace qv
