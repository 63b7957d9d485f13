/*
 * Spawns rivals from a template in the first frame and enters each of them in the scene's ranking.
 * Their transforms are kept in _exampleCompetitors, which SetRandomScores walks later to score
 * them through the board. Each of the two steps fetches the board itself and does nothing to it
 * when there is none.
 */
#include "ranking/Behaviour_ExampleRankingTest.h"

#include "platform/log/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"
#include "ranking/Manager_Ranking.h"

namespace qv {

void Behaviour_ExampleRankingTest::describe(Schema<Behaviour_ExampleRankingTest>& s) {
  using Self = Behaviour_ExampleRankingTest;
  s.field("_numberOfCompetitors", &Self::_numberOfCompetitors)
      .field("_exampleCompetitor", &Self::_exampleCompetitor)
      .field("_competitorsParent", &Self::_competitorsParent);
  s.op("SetRandomScores", &Self::SetRandomScores);
}

void Behaviour_ExampleRankingTest::onFirstFrame() {
  _exampleCompetitors.clear();
  Manager_Ranking* board = Manager_Ranking::instance.get();
  if (!_exampleCompetitor || !board) {
    Log::warning("Behaviour_ExampleRankingTest on " + object().name() + " needs a competitor template and a ranking");
    return;
  }
  for (int32_t i = 0; i < _numberOfCompetitors; ++i) {
    SceneObject& rival = _exampleCompetitor->instantiate(object().scene(), _competitorsParent.get());
    board->AddCompetitor(&rival.transform());
    _exampleCompetitors.push_back(&rival.transform());
  }
  callLater("SetRandomScores", 0.1f);
}

void Behaviour_ExampleRankingTest::SetRandomScores() {
  Manager_Ranking* board = Manager_Ranking::instance.get();
  if (!board) return;
  // Each call sorts the board and raises its update, so 10 rivals cause 10 updates, counting a
  // rival whose Ref has become empty and matches no entry.
  for (auto& rival : _exampleCompetitors)
    board->UpdateCompetitorScore(rival.get(), float(runtime().random().range(0, 100)));
}

}  // namespace qv
