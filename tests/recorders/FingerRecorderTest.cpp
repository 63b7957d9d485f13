/*
 * Feeds scripted touches through the touch input, records them and replays the record, checking
 * that the replay raises the same events as the live run. In a recorded run each frame gives one
 * entry, with a placeholder while no finger is down, so an entry's index stands for its frame.
 * Recorder and replay work on the same record object, so recording has to end before a replay
 * starts. Manual recording, replay by single calls and the JSON form of a finger are tested
 * separately.
 */
#include <gtest/gtest.h>

#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "recorders/Behaviour_GhostFingerEventTest.h"
#include "recorders/Behaviour_RecordFinger.h"
#include "recorders/Behaviour_ReplayFinger.h"
#include "recorders/Data_FingerRecord.h"
#include "recorders/FingerCodec.h"
#include "recorders/RegisterRecorders.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

// Counts the touch events the touch input raises.
struct TouchCounter {
  int down = 0, up = 0, tap = 0, swipe = 0, update = 0;
  void onDown(const Finger&) { ++down; }
  void onUp(const Finger&) { ++up; }
  void onTap(const Finger&) { ++tap; }
  void onSwipe(const Finger&) { ++swipe; }
  void onUpdate(const Finger&) { ++update; }
  // The events are bound to this object's address, so a copy of the counter hears nothing more.
  // The replay test uses such a copy to freeze the live counts.
  void listen(TouchInput& t) {
    t.onFingerDown += {this, &TouchCounter::onDown};
    t.onFingerUp += {this, &TouchCounter::onUp};
    t.onFingerTap += {this, &TouchCounter::onTap};
    t.onFingerSwipe += {this, &TouchCounter::onSwipe};
    t.onFingerUpdate += {this, &TouchCounter::onUpdate};
  }
};

class FingerRecorderTest : public TestRuntime {
 protected:
  FingerRecorderTest() { registerRecordersComponents(registry); }

  // A tap at frame 2 (down, held two frames, up) and a swipe from frame 10 to 14.
  void playScript() {
    // One JSON object a line. The first finger stays in place, which makes a tap, and the second
    // moves 300 to the right between down and up, which makes a swipe.
    const char* text =
        "{\"frame\": 2, \"event\": \"finger_down\", \"id\": 1, \"x\": 100, \"y\": 100}\n"
        "{\"frame\": 4, \"event\": \"finger_up\", \"id\": 1}\n"
        "{\"frame\": 10, \"event\": \"finger_down\", \"id\": 2, \"x\": 100, \"y\": 300}\n"
        "{\"frame\": 12, \"event\": \"finger_move\", \"id\": 2, \"x\": 400, \"y\": 300}\n"
        "{\"frame\": 14, \"event\": \"finger_up\", \"id\": 2}\n";
    script = std::make_unique<InputScriptPlayer>(*rt, InputScript::parse(text), "input.jsonl");
    // The input state is given a reference while the test keeps ownership, so the player must stay
    // alive for as long as it is a source.
    rt->system<InputState>().addSource(*script);
  }

  Registry registry;
  std::unique_ptr<InputScriptPlayer> script;
  // Shared by the recorder and the replay of a test, so what one writes the other reads with no
  // file in between.
  std::shared_ptr<Data_FingerRecord> record = std::make_shared<Data_FingerRecord>();
};

TEST_F(FingerRecorderTest, ARecordedRunReplaysItsTapSwipeDownsAndUpsOnce) {
  TouchCounter live;
  live.listen(rt->system<InputState>().touchInput());
  auto& recorder = make("Recorder").addComponent<Behaviour_RecordFinger>();
  recorder._recordFromStart = true;
  recorder._fingers = record;
  playScript();
  frames(20);
  ASSERT_EQ(record->recordedFingers().size(), 20u);
  EXPECT_LT(record->recordedFingers()[0].age, 0);  // no finger yet: a placeholder
  // Entry 2 is the frame in which the first finger goes down. Fingers are stored already marked as
  // ghosts.
  EXPECT_TRUE(record->recordedFingers()[2].ghost);
  EXPECT_EQ(live.tap, 1);
  EXPECT_EQ(live.swipe, 1);
  // The recorder is switched off first, or the replayed touches would be added to the record being
  // played. The script is removed so that the replay is the one source of touches.
  recorder.setEnabled(false);
  rt->system<InputState>().removeSource(*script);
  const TouchCounter recorded = live;  // live goes on hearing the replay below

  TouchCounter replayed;
  replayed.listen(rt->system<InputState>().touchInput());
  auto& replay = make("Replay").addComponent<Behaviour_ReplayFinger>();
  replay._replayFromStart = true;
  replay._fingers = record;
  // The first replayed frame plays entry 0, the placeholder, which must not turn into a finger.
  frames(1);
  EXPECT_TRUE(rt->system<InputState>().touchInput().fingers().empty());  // frame 0 had no finger
  frames(24);                                           // past the end: the replay stops quietly
  EXPECT_TRUE(replay.replayOver());
  EXPECT_EQ(replayed.tap, recorded.tap);
  EXPECT_EQ(replayed.swipe, recorded.swipe);
  // One down and one up each for the tap and the swipe; a count above 2 would mean that a held
  // finger was reported again.
  EXPECT_EQ(replayed.down, 2);
  EXPECT_EQ(replayed.up, 2);
  EXPECT_EQ(replayed.update, recorded.update);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(FingerRecorderTest, ManualRecordingRunsBetweenStartAndStopAndIsRefusedWhenRecordingFromStart) {
  auto& recorder = make("Recorder").addComponent<Behaviour_RecordFinger>();
  recorder._fingers = record;
  // Nothing has started the recording, so these frames must leave the record empty.
  frames(2);
  EXPECT_TRUE(record->recordedFingers().empty());
  recorder.StartRecord();
  frames(3);
  recorder.StopRecord();
  // Frames after the stop add nothing, so the count below stays at 1 + 3 = 4.
  frames(3);
  EXPECT_EQ(record->recordedFingers().size(), 4u);  // the call itself, then each of three ends of frame

  record->ClearFinger();
  recorder._recordFromStart = true;
  // With recording from the start switched on, the manual call must leave the recorder idle.
  recorder.StartRecord();
  EXPECT_FALSE(recorder._recording);
}

TEST_F(FingerRecorderTest, ReplayedTouchesReachTheGhostFingerCheck) {
  auto& target = make("Target");
  auto& check = make("Check").addComponent<Behaviour_GhostFingerEventTest>();
  check._test = &target;
  Finger held;
  held.age = 0.1f;
  held.set = true;
  // A finger that was set in the previous frame and no longer is: the state in which it is lifted.
  Finger lifted = held;
  lifted.set = false;
  lifted.lastSet = true;
  record->AddFinger(held);
  record->AddFinger(lifted);
  auto& replay = make("Replay").addComponent<Behaviour_ReplayFinger>();
  replay._fingers = record;
  frames(1);
  // Each call plays one entry. The held finger leaves the target inactive, and the lifted one in
  // the second call activates it.
  replay.ReplayFinger();
  EXPECT_FALSE(target.activeSelf());
  replay.ReplayFinger();
  EXPECT_TRUE(target.activeSelf());
}

TEST(FingerCodec, AFingerRecordRoundTripsThroughItsFileForm) {
  Finger f;
  f.index = 3;
  f.age = 0.5f;
  f.set = true;
  f.tapCount = 2;
  f.screenPosition = {10, 20};
  f.snapshots = std::make_shared<std::vector<FingerSnapshot>>(std::vector<FingerSnapshot>{{0.1f, {1, 2}}});
  const Json written = fingercodec::write(f);
  // Collects the messages so that they can be counted. The lookups for objects, assets and
  // templates yield nothing, so the finger has to be readable without them.
  struct Errors : ReadContext {
    std::vector<std::string> messages;
    void error(const std::string& m) override { messages.push_back(m); }
    void deferObject(const Json&, std::function<void(SceneObject*)>) override {}
    std::shared_ptr<void> dataAsset(const Json&, std::type_index) override { return nullptr; }
    std::shared_ptr<ObjectTemplate> objectTemplate(const Json&) override { return nullptr; }
  } ctx;
  Finger back;
  fingercodec::read(written, back, ctx);
  EXPECT_TRUE(ctx.messages.empty());
  // Comparing the two written forms covers every member that is written, without naming each one.
  // A member that the writer left out would not be noticed here.
  EXPECT_EQ(fingercodec::write(back), written);
  // Both members are reported, so reading goes on after the first error instead of stopping at it.
  fingercodec::read(Json{{"age", "old"}, {"colour", 1}}, back, ctx);
  EXPECT_EQ(ctx.messages.size(), 2u);  // a wrong kind and an unknown member
}

}  // namespace
}  // namespace qv::testing
