// The merge demo played by the built `qorva` program with input scripts: the
// menu opens a level, a drag merge and a swipe merge make the next block and
// register it in its cell.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kMerge = std::string(QORVA_EXAMPLES) + "/merge";

// The board's cells as block ids, indexed [x][z], from its dumped state.
std::vector<std::vector<std::string>> board(const json& dump) {
  std::vector<std::vector<std::string>> cells(5, std::vector<std::string>(5));
  for (const json& o : dump["scenes"][0]["objects"])
    if (o["name"] == "Board") {
      const json& ids = o["components"][0]["state"]["blocks"];
      for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 5; ++z) cells[size_t(x)][size_t(z)] = ids[size_t(x * 5 + z)];
    }
  return cells;
}

class MergeGame : public ::testing::Test {
 protected:
  // Runs a level with a script; the camera shows cell (x, z) at screen (220 + 160 x, 640 + 160 z).
  json play(const std::string& scene, const std::string& script, const std::string& frames = "90") {
    writeText(dir.file("input.jsonl"), script);
    auto r = runQorvaProgram({"play", kMerge, "--scene", scene, "--headless", "--frames", frames, "--seed", "4", "--prefs",
                              dir.file("prefs.db"), "--input", dir.file("input.jsonl"), "--dump-scene", dir.file("scene.json")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    out = r.out;
    return json::parse(readText(dir.file("scene.json")));
  }
  TempFolder dir;
  std::string out;
};

TEST_F(MergeGame, ValidatesClean) {
  auto r = runQorvaProgram({"validate", kMerge});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST_F(MergeGame, TheMenuOpensTheChosenInput) {
  play("Menu", "{\"frame\": 5, \"event\": \"call\", \"object\": \"Canvas/SwipeButton\", \"op\": \"click\"}\n", "20");
  EXPECT_NE(out.find("played: Menu, Swipe"), std::string::npos) << out;
}

TEST_F(MergeGame, DraggingATwoOntoATwoMakesAFourInTheTargetCell) {
  json dump = play("Drag",
                   "{\"frame\": 30, \"event\": \"finger_down\", \"id\": 0, \"x\": 220, \"y\": 640}\n"
                   "{\"frame\": 33, \"event\": \"finger_move\", \"id\": 0, \"x\": 300, \"y\": 640}\n"
                   "{\"frame\": 36, \"event\": \"finger_move\", \"id\": 0, \"x\": 380, \"y\": 640}\n"
                   "{\"frame\": 42, \"event\": \"finger_up\", \"id\": 0}\n");
  auto cells = board(dump);
  EXPECT_EQ(cells[1][0], "4");
  EXPECT_EQ(cells[0][0], "");
  EXPECT_NE(out.find("score 4"), std::string::npos) << out;
}

TEST_F(MergeGame, ADiagonalDragMovesNothing) {
  json dump = play("Drag",
                   "{\"frame\": 30, \"event\": \"finger_down\", \"id\": 0, \"x\": 220, \"y\": 960}\n"   // the 2 at (0, 2)
                   "{\"frame\": 34, \"event\": \"finger_move\", \"id\": 0, \"x\": 380, \"y\": 1120}\n"  // (1, 3)
                   "{\"frame\": 40, \"event\": \"finger_up\", \"id\": 0}\n");
  auto cells = board(dump);
  EXPECT_EQ(cells[0][2], "2");
  EXPECT_EQ(cells[1][3], "");
}

TEST_F(MergeGame, ReleasingWithTwoStepsPendingStopsTheBlockAtTheFirst) {
  // The 2 at (0, 2) dragged right, up and right again faster than it moves: (1, 2) is under way,
  // (1, 3) and (2, 3) are pending when the finger lifts.
  json dump = play("Drag",
                   "{\"frame\": 30, \"event\": \"finger_down\", \"id\": 0, \"x\": 220, \"y\": 960}\n"
                   "{\"frame\": 31, \"event\": \"finger_move\", \"id\": 0, \"x\": 380, \"y\": 960}\n"
                   "{\"frame\": 32, \"event\": \"finger_move\", \"id\": 0, \"x\": 380, \"y\": 1120}\n"
                   "{\"frame\": 33, \"event\": \"finger_move\", \"id\": 0, \"x\": 540, \"y\": 1120}\n"
                   "{\"frame\": 34, \"event\": \"finger_up\", \"id\": 0}\n");
  auto cells = board(dump);
  EXPECT_EQ(cells[1][3], "2");
  EXPECT_EQ(cells[2][3], "");
  EXPECT_EQ(cells[1][2], "");
  EXPECT_EQ(cells[0][2], "");
}

TEST_F(MergeGame, SwipingLeftSlidesTheRowsAndMergesEqualBlocks) {
  json dump = play("Swipe",
                   "{\"frame\": 30, \"event\": \"finger_down\", \"id\": 0, \"x\": 700, \"y\": 300}\n"
                   "{\"frame\": 33, \"event\": \"finger_move\", \"id\": 0, \"x\": 400, \"y\": 300}\n"
                   "{\"frame\": 36, \"event\": \"finger_up\", \"id\": 0}\n",
                   "120");
  auto cells = board(dump);
  // Bottom row 2 2 . 4 .: the twos make a 4, the 4 slides up to it and they make an 8.
  EXPECT_EQ(cells[0][0], "8");
  for (int x = 1; x < 5; ++x) EXPECT_EQ(cells[size_t(x)][0], "") << x;
  // Middle row 2 . 4 . 2 slides to 2 4 2 with no merge.
  EXPECT_EQ(cells[0][2], "2");
  EXPECT_EQ(cells[1][2], "4");
  EXPECT_EQ(cells[2][2], "2");
  EXPECT_NE(out.find("score 12"), std::string::npos) << out;
}

TEST_F(MergeGame, DrawingAcrossTwoEqualBlocksMergesThemAtTheLast) {
  json dump = play("Draw",
                   "{\"frame\": 30, \"event\": \"finger_down\", \"id\": 0, \"x\": 220, \"y\": 640}\n"
                   "{\"frame\": 33, \"event\": \"finger_move\", \"id\": 0, \"x\": 300, \"y\": 640}\n"
                   "{\"frame\": 36, \"event\": \"finger_move\", \"id\": 0, \"x\": 380, \"y\": 640}\n"
                   "{\"frame\": 40, \"event\": \"finger_up\", \"id\": 0}\n");
  int fours = 0;
  for (const json& o : dump["scenes"][0]["objects"])
    if (o["name"] == "Block_4" && o["world"]["position"] == json::array({1, 0, 0})) ++fours;
  EXPECT_EQ(fours, 1);
  auto cells = board(dump);
  EXPECT_EQ(cells[0][0], "");   // freed at release
  EXPECT_EQ(cells[1][0], "4");  // the result takes the last block's cell
}

TEST_F(MergeGame, ABlockDrawnOverTwiceIsSelectedOnce) {
  // Over the 2 at (0, 0), the 2 at (1, 0) and back: the selection is the two blocks once each, so
  // they merge at the last new one, (1, 0).
  json dump = play("Draw",
                   "{\"frame\": 30, \"event\": \"finger_down\", \"id\": 0, \"x\": 220, \"y\": 640}\n"
                   "{\"frame\": 33, \"event\": \"finger_move\", \"id\": 0, \"x\": 380, \"y\": 640}\n"
                   "{\"frame\": 36, \"event\": \"finger_move\", \"id\": 0, \"x\": 220, \"y\": 640}\n"
                   "{\"frame\": 40, \"event\": \"finger_up\", \"id\": 0}\n");
  auto cells = board(dump);
  EXPECT_EQ(cells[1][0], "4");
  EXPECT_EQ(cells[0][0], "");
}

}  // namespace
}  // namespace qv::testing
