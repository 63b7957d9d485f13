/*
 * Holds one competitor's name and score; both setters store the new value before raising their
 * signal, so a listener that reads the entry gets the new value.
 */
#include "ranking/RankingEntry.h"

#include "platform/runtime/Transform.h"

namespace qv {

RankingEntry::RankingEntry(std::string name, Transform* competitorTransform, bool isPlayer, float score)
    : _isPlayer(isPlayer), _competitorName(std::move(name)), _competitorScore(score), _competitorTransform(competitorTransform) {}

void RankingEntry::ChangeName(std::string newName) {
  _competitorName = std::move(newName);
  _OnNameUpdated.raise();
}

void RankingEntry::SetScore(float newScore) {
  _competitorScore = newScore;
  _OnScoreUpdated.raise();
}

}  // namespace qv
