// A* over walkable flags: shortest lengths on grids with known answers, and
// the corner rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nav/GridPathFinder.h"

namespace qv::testing {
namespace {

// Rows are z (first row z = 0), columns are x; '#' is blocked, S and G the ends.
struct Map {
  std::vector<uint8_t> walkable;
  int width = 0, depth = 0;
  GridNode start, goal;
};

Map parse(const std::vector<std::string>& rows) {
  Map m;
  m.depth = int(rows.size());
  m.width = int(rows[0].size());
  m.walkable.assign(size_t(m.width * m.depth), 1);
  for (int z = 0; z < m.depth; ++z)
    for (int x = 0; x < m.width; ++x) {
      const char c = rows[size_t(z)][size_t(x)];
      m.walkable[size_t(x * m.depth + z)] = c != '#';
      if (c == 'S') m.start = {x, z};
      if (c == 'G') m.goal = {x, z};
    }
  return m;
}

float solve(const Map& m, std::vector<GridNode>* path = nullptr) {
  GridPathFinder finder;
  finder.resize(m.width, m.depth);
  std::vector<GridNode> out;
  const float len = finder.find(m.walkable, m.start, m.goal, out);
  if (path) *path = out;
  return len;
}

TEST(GridPathFinder, FindsTheShortestLengthOnKnownGrids) {
  const float d = GridPathFinder::kDiagonalCost;
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    float expected;
  } cases[] = {
      {"open field, straight", {"S....G"}, 5},
      {"open field, diagonal then straight", {"S.....", "......", ".....G"}, 3 + 2 * d},
      // Through the only gaps: along row 0 to x=4, down the right, back along row 2, down the left.
      {"maze",
       {"S....",
        "####.",
        ".....",
        ".####",
        "....G"},
       // Every turn passes a wall's corner, so no diagonal is allowed: 4 + 2 + 4 + 2 + 4.
       16},
      {"walled off", {"S.#..", "..#..", "..#.G"}, -1},
      {"goal blocked", {"S..#"}, -1},
  };
  for (auto& c : cases) {
    Map m = parse(c.rows);
    if (std::string(c.name) == "goal blocked") m.goal = {3, 0};
    EXPECT_NEAR(solve(m), c.expected, 1e-4) << c.name;
  }
}

TEST(GridPathFinder, NeverCutsABlockedCorner) {
  // The diagonal from (0,0) to (1,1) passes the blocked corner (1,0): the path goes round.
  Map m = parse({"S#", ".G"});
  std::vector<GridNode> path;
  EXPECT_NEAR(solve(m, &path), 2, 1e-5);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[1], (GridNode{0, 1}));
  // Both sides blocked: no way through at all.
  Map closed = parse({"S#", "#G"});
  EXPECT_LT(solve(closed), 0);
}

TEST(GridPathFinder, ReusedBuffersGiveTheSameAnswerAgainAndAgain) {
  Map m = parse({"S.....", ".####.", ".#..#.", ".#G.#.", ".##.#.", "......"});
  GridPathFinder finder;
  finder.resize(m.width, m.depth);
  std::vector<GridNode> out;
  const float first = finder.find(m.walkable, m.start, m.goal, out);
  EXPECT_GT(first, 0);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(finder.find(m.walkable, m.start, m.goal, out), first);
  EXPECT_EQ(out.front(), m.start);
  EXPECT_EQ(out.back(), m.goal);
  // The start itself as goal: a path of one cell.
  EXPECT_EQ(finder.find(m.walkable, m.start, m.start, out), 0);
  EXPECT_EQ(out.size(), 1u);
  // Off the grid: refused.
  EXPECT_LT(finder.find(m.walkable, {-1, 0}, m.goal, out), 0);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace qv::testing
