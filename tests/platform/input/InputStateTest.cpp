/*
 * Checks how reports of keys and fingers turn into per-frame state. Reports come from a source
 * polled once a frame or from direct calls between frames, and tests read the state after frames()
 * has run the input step. Pressed, released, down and up hold for a single frame, while held keys
 * and fingers last until their release.
 */
#include "platform/input/InputState.h"

#include "tests/support/TestRuntime.h"

namespace qv {
namespace {

// Feeds the state from a list of actions per frame, like a window would.
struct ScriptedSource : InputSource {
  std::vector<std::function<void(InputState&)>> perFrame;
  size_t frame = 0;
  void poll(InputState& input) override {
    // An empty entry is a frame without input. It must be skipped, as calling an empty
    // std::function throws. Frames past the end of the list do nothing.
    if (frame < perFrame.size() && perFrame[frame]) perFrame[frame](input);
    ++frame;
  }
};

class InputStateTest : public testing::TestRuntime {
 protected:
  InputState& input = rt->system<InputState>();
  ScriptedSource source;
  // The source is added while its list is still empty; each test fills perFrame before stepping
  // the first frame.
  void SetUp() override { input.addSource(source); }
};

TEST_F(InputStateTest, KeysArePressedAndReleasedForOneFrame) {
  source.perFrame = {[](InputState& in) { in.keyDown("Space"); }, {},
                     [](InputState& in) { in.keyUp("Space"); in.keyDown("A"); in.keyUp("A"); }};
  frames(1);
  EXPECT_TRUE(input.keyPressed("Space"));
  EXPECT_TRUE(input.keyHeld("Space"));
  frames(1);
  EXPECT_FALSE(input.keyPressed("Space"));
  EXPECT_TRUE(input.keyHeld("Space"));
  frames(1);
  EXPECT_TRUE(input.keyReleased("Space"));
  EXPECT_FALSE(input.keyHeld("Space"));
  // Down and up within one frame: both transitions are seen, nothing stays held.
  EXPECT_TRUE(input.keyPressed("A"));
  EXPECT_TRUE(input.keyReleased("A"));
  EXPECT_FALSE(input.keyHeld("A"));
  frames(1);
  EXPECT_FALSE(input.keyReleased("Space"));
}

TEST_F(InputStateTest, FingersGoDownMoveAndLeaveTheFrameAfterTheyAreLifted) {
  source.perFrame = {[](InputState& in) { in.fingerDown(7, {100, 200}); },
                     [](InputState& in) { in.fingerMove(7, {150, 260}); in.fingerDown(2, {5, 5}); },
                     [](InputState& in) { in.fingerUp(7); }};
  frames(1);
  ASSERT_NE(input.touch(7), nullptr);
  EXPECT_TRUE(input.touch(7)->down);
  frames(1);
  EXPECT_FALSE(input.touch(7)->down);
  EXPECT_FLOAT_EQ(input.touch(7)->position.x, 150);
  // The start stays where the finger went down while the position follows the move.
  EXPECT_FLOAT_EQ(input.touch(7)->startPosition.x, 100);
  ASSERT_EQ(input.touches().size(), 2u);
  // Fingers are listed in the order they went down, not by id: 7 comes before 2.
  EXPECT_EQ(input.touches()[0].id, 7);
  frames(1);
  ASSERT_NE(input.touch(7), nullptr);
  EXPECT_TRUE(input.touch(7)->up);
  // The lift gave no position, so the last one reported is kept.
  EXPECT_FLOAT_EQ(input.touch(7)->position.y, 260);
  frames(1);
  EXPECT_EQ(input.touch(7), nullptr);
  EXPECT_NE(input.touch(2), nullptr);
}

TEST_F(InputStateTest, ImpossibleSequencesAreLoggedAndIgnored) {
  source.perFrame = {[](InputState& in) {
    in.fingerMove(1, {0, 0});
    in.fingerUp(1);
    in.fingerDown(1, {1, 1});
    in.fingerDown(1, {9, 9});
    in.keyUp("B");
  }};
  frames(1);
  // One each for moving and lifting an unknown finger, putting down a finger twice and releasing a
  // key that is not held. The one valid call logs nothing.
  EXPECT_EQ(log.count(LogLevel::Warning), 4);
  ASSERT_NE(input.touch(1), nullptr);
  // The refused second down did not move the finger to 9, 9.
  EXPECT_FLOAT_EQ(input.touch(1)->position.x, 1);
}

TEST_F(InputStateTest, ReportsBetweenFramesTakeEffectInTheNextInputStep) {
  input.fingerDown(4, {10, 10});
  input.keyDown("Left");
  // The report is queued, so state read during a frame cannot change halfway through it.
  EXPECT_EQ(input.touch(4), nullptr);
  frames(1);
  ASSERT_NE(input.touch(4), nullptr);
  EXPECT_TRUE(input.touch(4)->down);
  // Key names are one key whatever their case.
  EXPECT_TRUE(input.keyPressed("LEFT"));
  input.fingerCancel(4);
  input.keyUp("left");
  frames(1);
  EXPECT_TRUE(input.touch(4)->up);
  // A cancelled finger is also up, so code that waits for up still sees the touch end.
  EXPECT_TRUE(input.touch(4)->cancelled);
  EXPECT_FALSE(input.keyHeld("Left"));
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace qv
