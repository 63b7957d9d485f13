// The fixture's leaderboard (tests/fixtures/store, scene Leaderboard): rows kept
// in board order, widened for the leading places, scores as a share of the
// winning score, tinted with each rival's theme; and generated names.
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

#include "platform/scenes/SceneApi.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ranking/Behaviour_FakeNameGenerator.h"
#include "ranking/Manager_Ranking.h"
#include "ranking/RegisterRanking.h"
#include "ranking/View_Ranking.h"
#include "ranking/View_RankingEntry.h"
#include "tests/core/CoreFixture.h"
#include "views/RegisterViews.h"
#include "views/View_ColorChanger.h"

namespace qv::testing {
namespace {

class Leaderboard : public CoreFixture {
 protected:
  // The component kinds must be registered before the scene is loaded, because the scene is built
  // through this registry. The board is looked up last, since it comes with the scene.
  Leaderboard() {
    registerUiComponents(registry);
    registerViewsComponents(registry);
    registerRankingComponents(registry);
    manager = openScenes(*rt, ProjectFiles::open(std::string(QORVA_FIXTURES "/store")), registry);
    manager->load("Leaderboard");
    board = Manager_Ranking::instance.get();
  }
  // Children in scene order. The tests use the index here to say which rival gets which score,
  // whatever its place on the board.
  std::vector<Transform*> rivals() { return rt->findObject("Rivals")->transform().children(); }
  // The rows under the visible list, top to bottom.
  std::vector<View_RankingEntry*> rows() {
    // Collected afresh on each call, because a re-sort moves the rows and an earlier result would
    // show the old order.
    std::vector<View_RankingEntry*> out;
    for (Transform* t : rt->findObject("Canvas/Leaderboard/Rows")->transform().children())
      out.push_back(t->object().getComponent<View_RankingEntry>());
    return out;
  }
  static std::string textOf(View_RankingEntry* row, const char* child) {
    return row->object().findChild(child)->getComponent<UiText>()->text();
  }
  // Scores go to the rivals in scene order, one update at a time. A shorter list leaves the
  // remaining rivals as they are; a longer one would index past the end of the rivals.
  void score(const std::vector<float>& scores) {
    auto list = rivals();
    for (size_t i = 0; i < scores.size(); ++i) board->UpdateCompetitorScore(list[i], scores[i]);
  }

  OpenScenes manager;
  Manager_Ranking* board = nullptr;
};

TEST_F(Leaderboard, RowsStandInCreationOrderUntilTheFirstReorderingThenInBoardOrder) {
  frames(1);
  ASSERT_EQ(rows().size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(rows()[i]->myEntry(), board->ranking()[i]);
  advance(0.2);  // the example driver scores every rival after 0.1 s
  // The rivals at index 1 and 3 tie at 50, and the one at index 1 must come first. The percentages
  // equal the scores, so the winning score is 100 here.
  score({10, 50, 30, 50, 0});
  std::vector<std::string> shown;
  for (auto* row : rows()) shown.push_back(textOf(row, "Position") + " " + textOf(row, "Score"));
  EXPECT_THAT(shown, ::testing::ElementsAre("1. 50%", "2. 50%", "3. 30%", "4. 10%", "5. 0%"));
  EXPECT_EQ(rows()[0]->myEntry()->competitorTransform(), rivals()[1]) << "equal scores keep their order";
}

TEST_F(Leaderboard, TheLeadingPlacesWidenByOneStepPerPlace) {
  // Waits until the scene's own driver has set its scores, so that the ones given below are the
  // last.
  advance(0.2);
  score({5, 4, 3, 2, 1});
  std::vector<float> widths;
  for (auto* row : rows()) widths.push_back(row->entryRect()->size().x);
  // The step is 30: third place is 30 wider than the base of 560, second 60 and first 90. Fourth
  // and fifth place both keep the base.
  EXPECT_THAT(widths, ::testing::ElementsAre(650, 620, 590, 560, 560));
}

TEST_F(Leaderboard, ARenameShowsAtOnceAndTheWinningScoreSetsThePercentage) {
  advance(0.2);
  score({50, 0, 0, 0, 0});
  View_RankingEntry* leader = rows()[0];
  leader->myEntry()->ChangeName("Zed");
  // Read without running a frame, so the new name must reach the text within the call.
  EXPECT_EQ(textOf(leader, "Name"), "Zed");
  board->SetNumberToWin(200);
  // Only the first rival is scored again, with an unchanged 50. Measured against 200 that is 25%.
  score({50});
  EXPECT_EQ(textOf(rows()[0], "Score"), "25%");
}

TEST_F(Leaderboard, EachRowTakesItsRivalsThemeColourWithTheRowsAlpha) {
  advance(0.2);
  for (auto* row : rows()) {
    auto* theme = row->myEntry()->competitorTransform()->object().getComponent<View_ColorChanger>();
    // Stops the test here if the theme or its data is absent, as the next line dereferences both.
    ASSERT_TRUE(theme && theme->colorData());
    Color ui = theme->colorData()->GetColorData("ui")->_color;
    // Red, green and blue must match the theme's "ui" colour, while the alpha of 0.9 belongs to
    // the row and not to the theme.
    EXPECT_EQ(row->object().getComponent<UiImage>()->color, (Color{ui.r, ui.g, ui.b, 0.9f}));
  }
}

TEST_F(Leaderboard, GeneratedNamesComeFromTheDefaultListOrAListOfOne) {
  frames(1);
  auto* generator = rt->findObject("Canvas/Leaderboard/RivalName")->getComponent<Behaviour_FakeNameGenerator>();
  ASSERT_TRUE(generator->fakeNamesAsset());
  // A reference into the generator's current asset, so it is used only before that asset is
  // replaced further down.
  const auto& names = generator->fakeNamesAsset()->names;
  const std::string shown = rt->findObject("Canvas/Leaderboard/RivalName")->getComponent<UiText>()->text();
  EXPECT_NE(std::find(names.begin(), names.end(), shown), names.end()) << shown;

  auto single = std::make_shared<Data_NameList>();
  single->names = {"Solo"};
  generator->setFakeNamesAsset(single);
  // The choice is random, so it is drawn several times. With one entry, each draw has to give that
  // entry.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(generator->GetRandomName(), "Solo");
}

}  // namespace
}  // namespace qv::testing
