#pragma once
// The on-screen leaderboard: one row per competitor, kept in board order by
// moving the rows out to a holding container and back, in order, under the
// layout container that shows them.
#include <memory>
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;
class RankingEntry;
class View_RankingEntry;

class View_Ranking : public Component {
 private:
  Ref<Transform> _dummyParent;
  Ref<Transform> _entryParent;
  std::shared_ptr<ObjectTemplate> _entryTemplate;
  std::vector<Ref<View_RankingEntry>> _uiEntries;

 public:
  EventHook<> _onUIRankingUpdated;
  EventHook<> _onUICompetitorAdded;

  static void describe(Schema<View_Ranking>& s);

  void onEnable() override;
  void onFirstFrame() override;
  void onDisable() override;

  void AddEntryPosition(std::shared_ptr<RankingEntry> competitor);
  void UpdateRankingUI();

  const std::vector<Ref<View_RankingEntry>>& uiEntries() const { return _uiEntries; }

 private:
  void subscribe();
  void unsubscribe();
};

}  // namespace qv
