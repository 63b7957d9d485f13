#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "tests/platform/anim/AnimFixture.h"

namespace qv::testing {
namespace {

// A body that walks 2 units along x in a second while its arm turns 90 degrees (the arm's keys
// written out of order), and a one-shot hop that ends up 1 unit high.
const char* kScene = R"({"objects": [{"name": "Body", "children": [{"name": "Arm"}],
  "components": [{"type": "ClipPlayer", "fields": {"defaultClip": "Walk", "clips": [
    {"name": "Walk", "tracks": [
      {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]},
      {"path": "Arm", "rotation": [{"time": 1, "value": [0, 90, 0]}, {"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "Hop", "loop": false, "tracks": [
      {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]},
      {"path": "Missing/Leg", "scale": [{"time": 0, "value": [2, 2, 2]}]}]}]}}]}]})";

class ClipPlayerTest : public AnimFixture {
 protected:
  void SetUp() override {
    load(kScene);
    player = &component<ClipPlayer>("Body");
    body = &rt->findObject("Body")->transform();
    arm = &rt->findObject("Body/Arm")->transform();
  }
  ClipPlayer* player = nullptr;
  Transform* body = nullptr;
  Transform* arm = nullptr;
};

TEST_F(ClipPlayerTest, TheDefaultClipPlaysOnStartLoopsAndFollowsItsSpeed) {
  advance(0.5, 0.05);
  EXPECT_TRUE(player->isPlaying("Walk"));
  EXPECT_NEAR(body->localPosition().x, 1, 1e-3);
  EXPECT_NEAR(arm->localEuler().y, 45, 0.05);
  advance(0.75, 0.05);  // 1.25 s: wrapped round to a quarter of the clip
  EXPECT_NEAR(body->localPosition().x, 0.5, 1e-3);

  ASSERT_TRUE(player->setSpeed("Walk", 2));
  advance(0.25, 0.05);  // half a clip more at twice the speed
  EXPECT_NEAR(body->localPosition().x, 1.5, 1e-3);
  EXPECT_FLOAT_EQ(player->speed("Walk"), 2);
}

TEST_F(ClipPlayerTest, ASwitchedOffPlayerFreezesThePoseAndGoesOnWhereItStopped) {
  advance(0.25, 0.05);
  player->setEnabled(false);
  advance(0.5, 0.05);
  EXPECT_NEAR(body->localPosition().x, 0.5, 1e-3);
  // Playing from code while switched off does not move the frozen pose either.
  player->play("Walk");
  EXPECT_NEAR(body->localPosition().x, 0.5, 1e-3);
  player->setEnabled(true);
  advance(0.1, 0.05);
  EXPECT_NEAR(body->localPosition().x, 0.2, 1e-3);  // restarted from 0
}

TEST_F(ClipPlayerTest, AOneShotClipHoldsItsLastPoseAndUnknownNamesAreRefused) {
  frames(1);
  EXPECT_TRUE(player->play("Hop"));
  EXPECT_EQ(log.count(LogLevel::Warning), 1);  // the track below a missing child is skipped
  advance(1.0, 0.05);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NEAR(body->localPosition().y, 1, 1e-5);
  EXPECT_EQ(body->localScale(), Vec3(1, 1, 1));

  EXPECT_FALSE(player->play("Run"));
  EXPECT_FALSE(player->setSpeed("Run", 3));
  EXPECT_EQ(log.count(LogLevel::Error), 2);
  player->stop();
  advance(0.5, 0.05);
  EXPECT_NEAR(body->localPosition().y, 1, 1e-5);
}

TEST(ClipSampling, KeysHoldOutsideTheirSpanAndRotationsTakeTheShortWay) {
  std::vector<VectorKey> keys{{0.5f, {1, 0, 0}}, {1.5f, {3, 0, 0}}};
  EXPECT_EQ(sampleVector(keys, 0), Vec3(1, 0, 0));
  EXPECT_EQ(sampleVector(keys, 9), Vec3(3, 0, 0));
  EXPECT_NEAR(sampleVector(keys, 1).x, 2, 1e-6);
  std::vector<VectorKey> turn{{0, {0, 350, 0}}, {1, {0, 10, 0}}};
  EXPECT_NEAR(angleBetween(sampleRotation(turn, 0.5f), Quat::identity()), 0, 0.05);
  EXPECT_EQ(sampleVector({}, 1), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace qv::testing
