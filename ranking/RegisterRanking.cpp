/*
 * Registers the ranking types by text name: the name list data first, then the board, its views
 * and the helper components.
 */
#include "ranking/RegisterRanking.h"

#include "platform/schema/Schema.h"
#include "ranking/Behaviour_ExampleRankingTest.h"
#include "ranking/Behaviour_FakeNameGenerator.h"
#include "ranking/Data_NameList.h"
#include "ranking/Manager_Ranking.h"
#include "ranking/View_FakeNameGenerator.h"
#include "ranking/View_Ranking.h"
#include "ranking/View_RankingEntry.h"

namespace qv {

void registerRankingComponents(Registry& registry) {
  registry.data<Data_NameList>("Data_NameList");
  registry.component<Manager_Ranking>("Manager_Ranking");
  registry.component<Behaviour_ExampleRankingTest>("Behaviour_ExampleRankingTest");
  registry.component<View_Ranking>("View_Ranking");
  registry.component<View_RankingEntry>("View_RankingEntry");
  registry.component<Behaviour_FakeNameGenerator>("Behaviour_FakeNameGenerator");
  // The second type argument names the class this view builds on, whose Setup and GetRandomName it
  // uses; that class is registered just before.
  registry.component<View_FakeNameGenerator, Behaviour_FakeNameGenerator>("View_FakeNameGenerator");
}

}  // namespace qv
