// The board: names given on joining, the player's entry, the stable re-sort
// on every score update.
#include <gmock/gmock.h>

#include <regex>

#include "ranking/Manager_Ranking.h"
#include "ranking/RegisterRanking.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {
namespace {

class Ranking : public CoreFixture {
 protected:
  Ranking() {
    registerRankingComponents(registry);
    board = &make("Board").addComponent<Manager_Ranking>();
    // Counts the board's update notifications, which lets a test see a re-sort that leaves the
    // order unchanged.
    board->onRankingUpdated().addListener(counter(sorts));
  }
  Transform& rival(const std::string& name) {
    Transform& t = make(name).transform();
    board->AddCompetitor(&t);
    return t;
  }
  // Reads the names of the scene objects, because the board gives competitors names of its own
  // that a test cannot predict.
  std::vector<std::string> order() const {
    std::vector<std::string> names;
    for (const auto& e : board->ranking()) names.push_back(e->competitorTransform()->object().name());
    return names;
  }

  Manager_Ranking* board = nullptr;
  int sorts = 0;
};

TEST_F(Ranking, EqualScoresKeepTheirOrderAndAHigherScoreMovesAboveAllLowerOnes) {
  Transform& a = rival("A");
  Transform& b = rival("B");
  Transform& c = rival("C");
  board->UpdateCompetitorScore(&a, 10);
  board->UpdateCompetitorScore(&b, 10);
  board->UpdateCompetitorScore(&c, 10);
  EXPECT_THAT(order(), ::testing::ElementsAre("A", "B", "C"));
  // C passes both ties in one update. A then falls to 5 and ends below B, which still has 10.
  board->UpdateCompetitorScore(&c, 11);
  EXPECT_THAT(order(), ::testing::ElementsAre("C", "A", "B"));
  board->UpdateCompetitorScore(&a, 5);
  EXPECT_THAT(order(), ::testing::ElementsAre("C", "B", "A"));
}

TEST_F(Ranking, ThePlayersEntryIsYouAndRivalsGetANumberedName) {
  SceneObject& player = make("Player");
  player.setTag("Player");
  // The tag is on the parent and not on the hammer that joins the board, so the player has to be
  // recognised through the hierarchy.
  SceneObject& hammer = make("Hammer", &player.transform());
  board->AddCompetitor(&hammer.transform());
  for (int i = 0; i < 20; ++i) rival("R" + std::to_string(i));
  ASSERT_EQ(board->ranking().size(), 21u);
  EXPECT_TRUE(board->ranking()[0]->isPlayer());
  EXPECT_EQ(board->ranking()[0]->competitorName(), "YOU");
  for (size_t i = 1; i < board->ranking().size(); ++i) {
    const std::string& name = board->ranking()[i]->competitorName();
    // Accepts the numbers 1 to 99 without a leading zero, so Player0, Player07 and Player100 would
    // all fail.
    EXPECT_TRUE(std::regex_match(name, std::regex("Player([1-9]|[1-9][0-9])"))) << name;
    EXPECT_FALSE(board->ranking()[i]->isPlayer());
  }
}

TEST_F(Ranking, AnUnknownCompetitorChangesNoEntryButStillResorts) {
  Transform& a = rival("A");
  board->UpdateCompetitorScore(&a, 3);
  const int before = sorts;
  Transform& stranger = make("Stranger").transform();
  // The 99 points belong to nobody on the board and are dropped, yet the notification count still
  // goes up by one.
  board->UpdateCompetitorScore(&stranger, 99);
  EXPECT_EQ(sorts, before + 1);
  EXPECT_FLOAT_EQ(board->ranking()[0]->competitorScore(), 3);
}

TEST_F(Ranking, ALateCompetitorStandsLastUntilTheNextResort) {
  Transform& a = rival("A");
  board->UpdateCompetitorScore(&a, -5);
  Transform& late = rival("Late");
  // Joining does not sort: the newcomer is last although its untouched score ranks above -5.
  EXPECT_THAT(order(), ::testing::ElementsAre("A", "Late"));
  // The same score again changes no value, but it brings on the re-sort that moves the newcomer
  // up.
  board->UpdateCompetitorScore(&a, -5);
  EXPECT_THAT(order(), ::testing::ElementsAre("Late", "A"));
  (void)late;
}

TEST_F(Ranking, ALaterBoardRemovesItself) {
  Manager_Ranking& second = make("Second").addComponent<Manager_Ranking>();
  // The second board is gone once this frame has run, so its reference must not be used
  // afterwards. The instance still points to the first.
  frames(1);
  EXPECT_EQ(Manager_Ranking::instance.get(), board);
  EXPECT_EQ(rt->findComponents<Manager_Ranking>().size(), 1u);
  (void)second;
}

}  // namespace
}  // namespace qv::testing
