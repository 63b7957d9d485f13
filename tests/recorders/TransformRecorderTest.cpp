/*
 * Records the motion of one scene object into a shared record and plays such records back on
 * another object, checking both against a count of physics steps. The recorder fixture owns the
 * record and a steadily moving object; the playback fixture extends it and points a playback at
 * the same record but at a separate ghost. Recorder tests start, step and stop, then read the
 * samples, while playback tests fill the record with hand-made tracks. The mover's counter is the
 * clock for both groups.
 */
#include <gtest/gtest.h>

#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"
#include "recorders/Behaviour_TransformPlayback.h"
#include "recorders/Behaviour_TransformRecorder.h"
#include "recorders/Data_TransformRecord.h"
#include "recorders/RegisterRecorders.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

// Moves its object one metre along x in every physics step, and counts the steps.
struct StepMover : Component {
  int steps = 0;
  void onPhysicsStep() override {
    ++steps;
    transform().translate({1, 0, 0});
  }
};

class TransformRecorderTest : public TestRuntime {
 protected:
  TransformRecorderTest() {
    registerRecordersComponents(registry);
    root = &make("Root");
    child = &make("Child", &root->transform());
    hidden = &make("Hidden", &root->transform());
    hidden->setActive(false);
    mover = &root->addComponent<StepMover>();
    recorder = &make("Recorder").addComponent<Behaviour_TransformRecorder>();
    // The recorder and the tests share this one record, so the samples can be read straight from
    // `record` without asking the recorder.
    recorder->_transformData = record;
    recorder->_targetTransform = &root->transform();
  }
  // Runs frames until the mover has made `n` more steps.
  void steps(int n) {
    // The target is relative to the current count, so calls can follow one another. Counting the
    // mover's steps instead of frames keeps the result independent of how many frames a physics
    // step takes.
    const int until = mover->steps + n;
    while (mover->steps < until) frames(1);
  }

  Registry registry;
  std::shared_ptr<Data_TransformRecord> record = std::make_shared<Data_TransformRecord>();
  SceneObject* root = nullptr;
  SceneObject* child = nullptr;
  SceneObject* hidden = nullptr;
  StepMover* mover = nullptr;
  Behaviour_TransformRecorder* recorder = nullptr;
};

TEST_F(TransformRecorderTest, OneSampleAtTheStartAndOnePerPhysicsStepUntilTheStop) {
  recorder->StartRecording();
  ASSERT_EQ(record->transforms.size(), 1u);
  EXPECT_EQ(record->transforms[0].position.size(), 1u);  // taken in the call
  steps(5);
  const auto& track = record->transforms[0];
  // One sample from the start call plus one for each of the 5 steps makes 6. The positions run 0
  // to 5, so each step's sample already includes that step's move.
  ASSERT_EQ(track.position.size(), 6u);
  EXPECT_FLOAT_EQ(track.position.back().x, 5);
  EXPECT_EQ(track.rotation.size(), 6u);
  EXPECT_EQ(track.scale.size(), 6u);

  recorder->StopRecording();
  // The object keeps moving during these steps, so an unchanged track length shows that the
  // recorder stopped, not the motion.
  steps(3);
  EXPECT_EQ(record->transforms[0].position.size(), 6u);  // the stop step takes no sample
  EXPECT_FALSE(recorder->isRecording());
}

TEST_F(TransformRecorderTest, ASecondStartIsRefusedAndARestartContinuesTheTracks) {
  recorder->StartRecording();
  recorder->StartRecording();
  EXPECT_EQ(log.count(LogLevel::Error, "Already Recording"), 1);
  steps(2);
  recorder->StopRecording();
  steps(2);
  recorder->StartRecording();  // no erase: one long recording
  steps(1);
  // The samples are x = 0, 1, 2 from the first run, then 4 and 5 from the second, because the two
  // steps between stop and restart moved the object unrecorded. This reference points into the
  // record and must not be read after the erase below.
  const auto& p = record->transforms[0].position;
  ASSERT_EQ(p.size(), 5u);
  EXPECT_FLOAT_EQ(p[2].x, 2);
  EXPECT_FLOAT_EQ(p[3].x, 4);  // where the object was when recording resumed
  // Recording is still running here, so it is the erase itself that must end it as well as empty
  // the record.
  recorder->EraseAllData();
  EXPECT_TRUE(record->transforms.empty());
  EXPECT_FALSE(recorder->isRecording());
}

TEST_F(TransformRecorderTest, AllChildrenRecordsTheActiveDescendantsOnlyAndOnlyChosenChannels) {
  recorder->_getAllChildren = true;
  recorder->_recordScale = false;
  recorder->StartRecording();
  steps(1);
  ASSERT_EQ(record->transforms.size(), 2u);  // Root and Child; Hidden is inactive
  EXPECT_EQ(recorder->transforms()[1].get(), &child->transform());
  EXPECT_EQ(record->transforms[1].position.size(), 2u);
  EXPECT_TRUE(record->transforms[1].scale.empty());
}

// Adds a playback on top of the recorder fixture. The recorder is never started in these tests, so
// the record holds only the tracks that a test pushes; the inherited mover still serves `steps()`.
class TransformPlaybackTest : public TransformRecorderTest {
 protected:
  TransformPlaybackTest() {
    ghost = &make("Ghost");
    ghostChild = &make("GhostChild", &ghost->transform());
    playback = &make("Playback").addComponent<Behaviour_TransformPlayback>();
    playback->_transformData = record;
    playback->_targetTransform = &ghost->transform();
  }
  SceneObject* ghost = nullptr;
  SceneObject* ghostChild = nullptr;
  Behaviour_TransformPlayback* playback = nullptr;
};

TEST_F(TransformPlaybackTest, ChannelsOfDifferentLengthsEndWithTheLongerOne) {
  TransformData track;
  for (int i = 0; i < 6; ++i) track.position.push_back({float(i), 0, 0});
  track.scale = {{2, 2, 2}, {3, 3, 3}};  // holds its last value while the positions go on
  record->transforms.push_back(track);
  playback->_playRotation = false;
  playback->StartPlayback();
  // More steps than the 6 positions need, so playback has to end by itself and not through a stop
  // call.
  steps(10);
  EXPECT_FALSE(playback->isPlaying());
  EXPECT_EQ(playback->currentFrame(), 5);  // on the last sample played
  frames(2);                               // let the last tween end
  EXPECT_NEAR(ghost->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(ghost->transform().localScale().x, 3, 1e-4);
}

TEST_F(TransformPlaybackTest, StopThenResumeGoesOnWithTheNextSample) {
  TransformData track;
  for (int i = 0; i < 20; ++i) track.position.push_back({float(i), 0, 0});
  record->transforms.push_back(track);
  playback->StartPlayback();
  // The start call plays sample 0 and the three steps play samples 1, 2 and 3, which leaves 4 as
  // the next index.
  steps(3);
  playback->StopPlayback();
  steps(2);
  EXPECT_FALSE(playback->isPlaying());
  // Read after two more steps, so it also shows that the index stands still while playback is
  // stopped.
  const int next = playback->currentFrame();
  EXPECT_EQ(next, 4);  // samples 0-3 were played
  playback->StopPlayback();
  EXPECT_EQ(log.count(LogLevel::Error, "No Playback Playing"), 1);
  playback->ResumePlayback();  // plays sample 4 in the call
  EXPECT_TRUE(playback->isPlaying());
  EXPECT_EQ(playback->currentFrame(), next + 1);
  // This start is refused. Had it begun again from sample 0, the ghost would not be at x = 4 after
  // the next frame.
  playback->StartPlayback();
  EXPECT_EQ(log.count(LogLevel::Error, "Playback Already Playing"), 1);
  frames(1);
  EXPECT_NEAR(ghost->transform().position().x, 4, 1e-4);
}

TEST_F(TransformPlaybackTest, NoTracksOrFewerTracksThanObjectsDriveOnlyWhatIsThere) {
  playback->StartPlayback();  // an empty record ends at its first step
  EXPECT_FALSE(playback->isPlaying());

  TransformData track;
  track.position = {{0, 0, 0}, {7, 0, 0}};
  record->transforms.push_back(track);
  playback->_getAllChildren = true;  // Ghost and GhostChild, one track
  // The child gets an offset of its own so that any driving of it would show. The check reads the
  // local position because the parent's move to x = 7 carries the child along in world space.
  ghostChild->transform().setLocalPosition({0, 1, 0});
  playback->StartPlayback();
  steps(4);
  frames(2);
  EXPECT_NEAR(ghost->transform().position().x, 7, 1e-4);
  EXPECT_NEAR(ghostChild->transform().localPosition().y, 1, 1e-6);  // not driven
}

}  // namespace
}  // namespace qv::testing
