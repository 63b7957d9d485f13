/*
 * Keeps the board's entries and tells listeners when they change. AddCompetitor appends an entry
 * with score 0, while UpdateCompetitorScore finds an entry by its transform, sets its score and
 * has the whole list sorted again. The entry's own score signal fires before that sort, so a
 * listener on it still sees the old order.
 */
#include "ranking/Manager_Ranking.h"

#include <algorithm>

#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {


void Manager_Ranking::describe(Schema<Manager_Ranking>& s) {
  using Self = Manager_Ranking;
  s.field("_numberOfEntriesHighlighted", &Self::_numberOfEntriesHighlighted)
      .field("_widthSizeModifier", &Self::_widthSizeModifier)
      .field("_numberToWin", &Self::_numberToWin);
  s.hook("_onRankingUpdated", &Self::_onRankingUpdated).hook("_onCompetitorAdded", &Self::_onCompetitorAdded);
  s.op("AddCompetitor", static_cast<void (Self::*)(SceneObject*)>(&Self::AddCompetitor))
      .op("SetNumberToWin", &Self::SetNumberToWin);
}

// A second board goes quietly; the first keeps the competitors.
bool Manager_Ranking::onSecondInstance() {
  runtime().destroy(*this);
  return false;
}

void Manager_Ranking::AddCompetitor(Transform* competitor) {
  if (!competitor) return;
  std::string name = "Player" + std::to_string(runtime().random().range(1, 100));
  // The tag is tested on the topmost ancestor, so a ranked child object of a tagged player still
  // counts as the player.
  Transform* root = competitor;
  while (root->parent()) root = root->parent();
  const bool isPlayer = root->object().compareTag("Player");
  auto entry = std::make_shared<RankingEntry>(std::move(name), competitor, isPlayer, 0.0f);
  if (isPlayer) entry->ChangeName("YOU");
  // Stored before the events are raised, so listeners already find the entry in ranking().
  _ranking.push_back(entry);
  _onCompetitorAdded.raise();
  OnCompetitorAddedAction.raise(entry);
}

void Manager_Ranking::UpdateCompetitorScore(Transform* competitor, float newScore) {
  for (const auto& entry : _ranking)
    if (entry->competitorTransform() == competitor && competitor) {
      entry->SetScore(newScore);
      break;
    }
  // Runs even when no entry matched, so listeners are told of an update in either case.
  UpdateRanking();
}

// A new list each time: holders of the old one must fetch `ranking` again.
void Manager_Ranking::UpdateRanking() {
  std::vector<std::shared_ptr<RankingEntry>> sorted = _ranking;
  // A stable sort keeps ties in their earlier order: A 30, B 70, C 30 becomes B, A, C.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a->competitorScore() > b->competitorScore(); });
  _ranking = std::move(sorted);
  _onRankingUpdated.raise();
}

int Manager_Ranking::positionOf(const RankingEntry* entry) const {
  for (size_t i = 0; i < _ranking.size(); ++i)
    if (_ranking[i].get() == entry) return int(i);
  return -1;
}

}  // namespace qv
