#include "platform/input/TouchInput.h"

#include "platform/ui/UiButton.h"
#include "tests/platform/input/InputFixture.h"

namespace qv {
namespace {

class TouchInputTest : public testing::InputFixture {
 protected:
  // A finger put down, held for `heldFrames` frames after the first, moved by `move` and lifted.
  Finger touchAndLift(Vec2 at, Vec2 move = {}, int heldFrames = 0) {
    input.fingerDown(0, at);
    frames(1 + heldFrames);
    input.fingerUp(0, at + move);
    frames(1);
    return first();
  }
};

std::vector<int> indices(const std::vector<Finger>& fingers) {
  std::vector<int> out;
  for (const Finger& f : fingers) out.push_back(f.index);
  return out;
}

TEST_F(TouchInputTest, FingersKeepTheOrderTheyWentDownInAndLeaveTheFrameAfterTheyAreLifted) {
  input.fingerDown(5, {100, 100});
  frames(1);
  input.fingerDown(2, {300, 300});
  frames(1);
  EXPECT_EQ(indices(touch.fingers()), (std::vector<int>{5, 2}));
  EXPECT_FALSE(touch.fingers()[0].down());
  EXPECT_TRUE(touch.fingers()[1].down());

  input.fingerUp(5);
  frames(1);
  ASSERT_EQ(indices(touch.fingers()), (std::vector<int>{5, 2}));
  EXPECT_TRUE(touch.fingers()[0].up());
  EXPECT_FALSE(touch.fingers()[0].set);
  EXPECT_EQ(indices(touch.heldFingers()), std::vector<int>{2});

  input.fingerDown(5, {50, 50});
  frames(1);
  EXPECT_EQ(indices(touch.fingers()), (std::vector<int>{2, 5}));
}

TEST_F(TouchInputTest, PositionsAndDeltasFollowTheFingerFrameByFrame) {
  rt->project().screen.dpi = 320;  // half a scaled unit per pixel
  input.fingerDown(0, {100, 200});
  frames(1);
  Finger f = first();
  EXPECT_EQ(f.startScreenPosition, Vec2(100, 200));
  EXPECT_EQ(f.screenDelta(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(f.age, 0);

  input.fingerMove(0, {130, 160});
  frames(1);
  f = first();
  EXPECT_EQ(f.lastScreenPosition, Vec2(100, 200));
  EXPECT_EQ(f.screenPosition, Vec2(130, 160));
  EXPECT_EQ(f.screenDelta(), Vec2(30, -40));
  EXPECT_EQ(f.scaledDelta(), Vec2(15, -20));
  EXPECT_FLOAT_EQ(f.age, 1.0f / 60);

  frames(1);  // held still: no movement since the last frame, all of it since the start
  f = first();
  EXPECT_EQ(f.screenDelta(), Vec2(0, 0));
  EXPECT_EQ(f.swipeScreenDelta(), Vec2(30, -40));
  EXPECT_EQ(f.swipeScaledDelta(), Vec2(15, -20));

  input.fingerUp(0, Vec2{130, 100});
  frames(1);
  f = first();
  EXPECT_EQ(f.screenDelta(), Vec2(0, -60));
  EXPECT_EQ(f.startScreenPosition, Vec2(100, 200));
  ASSERT_TRUE(f.snapshots);
  EXPECT_EQ(f.snapshots->size(), 3u);  // where it went down and the two frames it moved in
}

// Histories are handed on to later touches only once no copy holds them, so a
// kept copy (a recorder's) keeps its own path however many touches follow.
TEST_F(TouchInputTest, AKeptFingerKeepsItsHistoryWhileLaterTouchesRecordTheirs) {
  Finger kept = touchAndLift({100, 100}, {40, 0});
  ASSERT_TRUE(kept.snapshots);
  const std::vector<FingerSnapshot> path = *kept.snapshots;
  for (int i = 0; i < 3; ++i) {
    frames(2);  // the lifted finger and every copy of it in the touch input are gone
    Finger later = touchAndLift({500, 500 + float(i)}, {0, 80});
    ASSERT_TRUE(later.snapshots);
    EXPECT_NE(later.snapshots, kept.snapshots);
    ASSERT_EQ(later.snapshots->size(), 2u);
    EXPECT_EQ(later.snapshots->front().screenPosition, Vec2(500, 500 + float(i)));
  }
  ASSERT_EQ(kept.snapshots->size(), path.size());
  for (size_t i = 0; i < path.size(); ++i) EXPECT_EQ((*kept.snapshots)[i].screenPosition, path[i].screenPosition);
}

TEST_F(TouchInputTest, TapsInQuickSuccessionAtOnePlaceCountUp) {
  int tapEvents = 0;
  touch.onFingerTap += Delegate<void(const Finger&)>::lambda([&](const Finger&) { ++tapEvents; });

  Finger f = touchAndLift({500, 500});
  EXPECT_TRUE(f.tap);
  EXPECT_EQ(f.tapCount, 1);
  frames(5);
  EXPECT_EQ(touchAndLift({510, 505}).tapCount, 2);  // near the first, 0.1 s after it
  EXPECT_EQ(touchAndLift({900, 900}).tapCount, 1);  // elsewhere: a new series
  advance(0.5);
  EXPECT_EQ(touchAndLift({900, 900}).tapCount, 1);  // too late to continue

  f = touchAndLift({900, 900}, {}, 30);  // held half a second
  EXPECT_FALSE(f.tap);
  EXPECT_FALSE(f.swipe);
  EXPECT_TRUE(f.old);
  EXPECT_TRUE(f.expired);
  EXPECT_EQ(tapEvents, 4);
}

TEST_F(TouchInputTest, ASwipeIsAShortTouchThatMovedAtLeastTheThreshold) {
  struct Case {
    float threshold, distance;
    int heldFrames;
    bool tap, swipe;
  } cases[] = {
      {50, 49, 0, true, false},
      {50, 50, 0, false, true},
      {50, 400, 3, false, true},
      {10, 20, 0, false, true},
      {50, 400, 30, false, false},  // a slow drag is neither
  };
  for (const Case& c : cases) {
    touch.swipeThreshold = c.threshold;
    Finger f = touchAndLift({200, 200}, {c.distance * 0.6f, -c.distance * 0.8f}, c.heldFrames);
    EXPECT_EQ(f.tap, c.tap) << c.distance << " px, threshold " << c.threshold;
    EXPECT_EQ(f.swipe, c.swipe) << c.distance << " px, threshold " << c.threshold;
    advance(1);  // no tap series across cases
  }
}

// Writes what happens, in order, from the touch events and the frame's later steps.
struct StepProbe : Component {
  std::vector<std::string>* log = nullptr;
  void onPhysicsStep() override { log->push_back("physics"); }
  void onFrame() override { log->push_back("frame"); }
};

TEST_F(TouchInputTest, EventsFireOnceEachInTheInputStep) {
  std::vector<std::string> log;
  auto note = [&](const char* what) {
    return Delegate<void(const Finger&)>::lambda([&log, what](const Finger& f) { log.push_back(what + std::to_string(f.index)); });
  };
  touch.onFingerDown += note("down ");
  touch.onFingerUpdate += note("update ");
  touch.onFingerUp += note("up ");
  touch.onFingerTap += note("tap ");
  touch.onFingerSwipe += note("swipe ");
  touch.onGesture += Delegate<void(const std::vector<Finger>&)>::lambda(
      [&](const std::vector<Finger>& held) { log.push_back("gesture " + std::to_string(held.size())); });
  make("Probe").addComponent<StepProbe>().log = &log;
  const double dt = 0.02;  // one physics step per frame

  input.fingerDown(0, {10, 10});
  frames(1, dt);
  EXPECT_EQ(log, (std::vector<std::string>{"down 0", "update 0", "gesture 1", "physics", "frame"}));

  // Finger 3 goes down and up within one frame: held in it, lifted in the next.
  log.clear();
  input.fingerUp(0);
  input.fingerDown(3, {500, 500});
  input.fingerUp(3, Vec2{500, 900});
  frames(1, dt);
  EXPECT_EQ(log, (std::vector<std::string>{"tap 0", "update 0", "up 0", "down 3", "update 3", "gesture 1", "physics", "frame"}));

  log.clear();
  frames(1, dt);
  EXPECT_EQ(log, (std::vector<std::string>{"swipe 3", "update 3", "up 3", "physics", "frame"}));

  log.clear();
  frames(1, dt);
  EXPECT_EQ(log, (std::vector<std::string>{"physics", "frame"}));
}

TEST_F(TouchInputTest, ATouchThatStartsOverAButtonIsMarkedAndClicksIt) {
  UiCanvas& c = canvas();
  auto& button = box("Button", c.object(), {0, 0}, {0, 0}, {200, 200}).object().addComponent<UiButton>();
  int clicks = 0;
  button.OnClick.addListener(Delegate<void()>::lambda([&] { ++clicks; }));

  input.fingerDown(0, {100, 100});
  input.fingerDown(1, {600, 600});
  frames(1);
  EXPECT_TRUE(touch.finger(0)->startedOverUi);
  EXPECT_FALSE(touch.finger(1)->startedOverUi);
  input.fingerUp(0);
  input.fingerUp(1);
  frames(1);
  EXPECT_EQ(clicks, 1);

  // A cancelled touch ends without a click, and is no tap.
  input.fingerDown(0, {100, 100});
  frames(1);
  input.fingerCancel(0);
  frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(first().up());
  EXPECT_FALSE(first().tap);
}

TEST_F(TouchInputTest, AListenerThatThrowsIsLoggedAndTheOthersStillHear) {
  touch.onFingerDown += Delegate<void(const Finger&)>::lambda([](const Finger&) { throw std::runtime_error("boom"); });
  int ups = 0;
  touch.onFingerUp += Delegate<void(const Finger&)>::lambda([&](const Finger&) { ++ups; });
  touchAndLift({10, 10});
  EXPECT_TRUE(log.contains(LogLevel::Error, "Exception in a finger-down listener: boom"));
  EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace qv
