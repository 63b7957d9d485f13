/*
 * Checks the axes built from held keys: the raw value that jumps between -1, 0 and 1, and the
 * smoothed one that moves towards it. Keys are reported through the input state and take effect in
 * the next step().
 */
#include "platform/input/KeyInput.h"

#include "tests/platform/input/InputFixture.h"

namespace qv {
namespace {

class KeyInputTest : public testing::InputFixture {
 protected:
  // At three units a second, one step moves a smoothed axis by 0.3.
  static constexpr double kDt = 0.1;
  void step(int n = 1) { frames(n, kDt); }
};

TEST_F(KeyInputTest, RawAxesComeFromArrowsAndLetterKeys) {
  struct Case {
    std::vector<std::string> held;
    float horizontal, vertical;
  } cases[] = {
      {{"Right"}, 1, 0}, {{"a"}, -1, 0}, {{"Left", "D"}, 0, 0}, {{"W"}, 0, 1}, {{"Down", "Right"}, 1, -1}, {{"Space"}, 0, 0},
  };
  for (const Case& c : cases) {
    for (const auto& k : c.held) input.keyDown(k);
    step();
    // Opposite keys cancel out, so Left with D reads 0.
    EXPECT_EQ(keys.axisRaw("Horizontal"), c.horizontal) << c.held[0];
    EXPECT_EQ(keys.axisRaw("Vertical"), c.vertical) << c.held[0];
    EXPECT_TRUE(keys.keyDown(c.held[0]));
    // Every key is released and stepped, so that the next case starts with none held.
    for (const auto& k : c.held) input.keyUp(k);
    step();
    EXPECT_TRUE(keys.keyUp(c.held[0]));
    EXPECT_FALSE(keys.keyHeld(c.held[0]));
  }
}

TEST_F(KeyInputTest, TheSmoothedAxisMovesThreeUnitsASecondAndSnapsOnReversal) {
  rt->time().timeScale = 0;  // real time drives the axes, so a paused game still answers
  input.keyDown("D");
  step();
  EXPECT_NEAR(keys.axis("Horizontal"), 0.3f, 1e-5f);
  // 0.3 plus three steps would be 1.2; the axis stops at 1.
  step(3);
  EXPECT_FLOAT_EQ(keys.axis("Horizontal"), 1);
  step();
  EXPECT_FLOAT_EQ(keys.axis("Horizontal"), 1);
  input.keyUp("D");
  step();
  EXPECT_NEAR(keys.axis("Horizontal"), 0.7f, 1e-5f);
  input.keyDown("Left");
  step();
  // The reversal drops 0.7 to 0 before moving by 0.3. Without the snap this would read 0.4.
  EXPECT_NEAR(keys.axis("Horizontal"), -0.3f, 1e-5f);
  input.keyUp("Left");
  // The first step brings -0.3 back to 0 and the second shows that it stays there without
  // overshooting.
  step(2);
  EXPECT_FLOAT_EQ(keys.axis("Horizontal"), 0);
}

TEST_F(KeyInputTest, AnUnknownAxisReadsZeroAndIsLogged) {
  EXPECT_EQ(keys.axis("Jump"), 0);
  EXPECT_TRUE(log.contains(LogLevel::Error, "There is no input axis named \"Jump\""));
  keys.defineAxis("Jump", {{}, {"Space"}, 3, 3, true});
  input.keyDown("Space");
  step();
  // Defined as "Jump" and read as "jump": the case of axis names does not matter.
  EXPECT_EQ(keys.axisRaw("jump"), 1);
}

}  // namespace
}  // namespace qv
