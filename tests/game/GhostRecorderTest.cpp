// Recording a run one sample per physics step and playing it back on a ghost.
#include <memory>

#include "game/Behaviour_VLM_GhostRecorder.h"
#include "game/Data_VLM_Recording.h"
#include "tests/game/GameFixture.h"

namespace qv::testing {
namespace {

// Moves a player and a hammer by hand, lets the recorder sample them, then plays the samples back
// on a separate ghost pair. The recorder and the tests share one `data` object, so a test can read
// the lists as they grow or fill them itself before a playback. Time passes only through steps(),
// and Stop() merely leaves a request. A complete recording is therefore BeginRecording,
// recordSteps, Stop and one more step, after which the recorder is idle and can play.
class GhostRecorder : public GameFixture {
 protected:
  void SetUp() override {
    player = &make("Player").transform();
    hammer = &make("Hammer").transform();
    ghost = &make("Ghost").transform();
    // The player's moves never change z, so a ghost standing at depth 5 shows whether playback
    // overwrites its depth.
    ghost->setPosition({0, 0, 5});
    ghostHammer = &make("GhostHammer").transform();
    recorder = &make("Recorder").addComponent<Behaviour_VLM_GhostRecorder>();
    recorder->setRecordData(data);
    recorder->setRecorded(player, hammer);
    recorder->setPlayback(ghost, ghostHammer);
  }
  // Moves the recorded pair a little before every step.
  void recordSteps(int n) {
    // The move comes before the step, so the sample taken in that step holds the new pose and the
    // last sample equals the player's final position.
    for (int i = 0; i < n; ++i) {
      player->translate({1, 0.5f, 0});
      hammer->setRotation(Quat::angleAxis(float(10 * i), Vec3::forward()));
      steps(1);
    }
  }
  size_t entries() const { return data->position.size(); }

  std::shared_ptr<Data_VLM_Recording> data = std::make_shared<Data_VLM_Recording>();
  Transform *player = nullptr, *hammer = nullptr, *ghost = nullptr, *ghostHammer = nullptr;
  Behaviour_VLM_GhostRecorder* recorder = nullptr;
};

TEST_F(GhostRecorder, EachStepBeforeTheStopAddsOneSampleToEachList) {
  recorder->BeginRecording();
  EXPECT_EQ(entries(), 1u);  // the first sample is taken at once
  recordSteps(4);
  EXPECT_EQ(entries(), 5u);
  recorder->Stop();
  EXPECT_TRUE(recorder->isRunning());
  steps(1);  // the step that finds the request adds nothing
  EXPECT_FALSE(recorder->isRunning());
  steps(3);
  EXPECT_EQ(entries(), 5u);
  EXPECT_EQ(data->scale.size(), 5u);
  EXPECT_EQ(data->rotation.size(), 5u);
  EXPECT_EQ(data->position.back(), player->position());
}

TEST_F(GhostRecorder, PlaybackTakesOneStepPerSampleAndKeepsTheGhostsDepth) {
  recorder->BeginRecording();
  recordSteps(4);
  recorder->Stop();
  steps(1);
  const Vec3 last = data->position.back();

  recorder->BeginPlayback();
  int stepsTaken = 0;
  // The limit of 100 turns a playback that never ends into a failed count instead of a hang.
  while (recorder->isRunning() && stepsTaken < 100) {
    steps(1);
    ++stepsTaken;
  }
  EXPECT_EQ(stepsTaken, 5);
  steps(2);  // the last sample's tweens of 0.01 s
  EXPECT_LT(distance(ghost->position(), {last.x, last.y, 5}), 1e-4f);
  EXPECT_LT(angleBetween(ghostHammer->rotation(), data->rotation.back()), 0.01f);
}

TEST_F(GhostRecorder, PlayingAnEmptyRecordingEndsAtOnce) {
  recorder->BeginPlayback();
  EXPECT_FALSE(recorder->isRunning());
  recorder->BeginRecording();  // the recorder is idle again
  EXPECT_TRUE(recorder->isRunning());
}

TEST_F(GhostRecorder, RecordingDuringPlaybackIsIgnoredAndANewRecordingDiscardsTheOld) {
  recorder->BeginRecording();
  recordSteps(3);
  recorder->Stop();
  steps(1);
  ASSERT_EQ(entries(), 4u);
  recorder->BeginPlayback();
  // Were this call accepted, it would discard the four samples and leave a list of one, as the
  // last lines of the test show for an idle recorder.
  recorder->BeginRecording();
  steps(1);
  EXPECT_EQ(entries(), 4u);
  steps(5);
  ASSERT_FALSE(recorder->isRunning());
  recorder->BeginRecording();
  EXPECT_EQ(entries(), 1u);
}

TEST_F(GhostRecorder, AStopLeftByARoutineEndedFromOutsideDoesNotEndTheNextOne) {
  recorder->BeginRecording();
  recorder->Stop();
  recorder->object().setActive(false);  // the routine ends with its object, before its next step
  recorder->object().setActive(true);
  EXPECT_FALSE(recorder->isRunning());
  recorder->BeginRecording();
  // One sample at once and two from the steps make 3; a leftover stop request would end the
  // recording with 1.
  recordSteps(2);
  EXPECT_EQ(entries(), 3u);
}

TEST_F(GhostRecorder, ARecordingWithShortListsPlaysWhatItHas) {
  data->position = {{1, 1, 0}, {2, 2, 0}};
  // Two positions, one rotation and no scale: the ghost must still reach the second position, so
  // the shorter lists may not end the playback early.
  data->rotation = {Quat::identity()};
  recorder->BeginPlayback();
  steps(4);
  EXPECT_FALSE(recorder->isRunning());
  EXPECT_LT(distance(ghost->position(), {2, 2, 5}), 1e-4f);
}

}  // namespace
}  // namespace qv::testing
