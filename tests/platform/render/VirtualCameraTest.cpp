/*
 * Checks how virtual cameras drive the main camera. The enabled one with the highest priority is
 * live, and in a frame its pose passes through the stages Body, Aim, Noise and Finalize before the
 * camera gets it together with the lens. Extensions and callbacks run after each stage and may
 * change the state on its way. Rigs take effect when a frame runs, so the camera is read after a
 * call of frames().
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraNoise.h"
#include "platform/render/VirtualCamera.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

// Pins the raw x of the camera position to 0 after the body stage, as an axis lock would.
class PinX : public CameraRigExtension {
 public:
  std::vector<RigStage> stages;
  void afterStage(VirtualCamera&, RigStage stage, RigState& state) override {
    stages.push_back(stage);
    if (stage == RigStage::Body) state.rawPosition.x = 0;
  }
};

class VirtualCameraTest : public TestRuntime {
 protected:
  VirtualCameraTest() {
    SceneObject& o = make("Main Camera");
    // Marks it as the main camera, the one the rigs drive.
    o.setTag("MainCamera");
    camera = &o.addComponent<Camera>();
  }
  VirtualCamera& rig(const char* name, Vec3 position, int priority = 10) {
    SceneObject& o = make(name);
    o.transform().setPosition(position);
    auto& v = o.addComponent<VirtualCamera>();
    v.priority = priority;
    return v;
  }
  Vec3 cameraPosition() const { return camera->transform().position(); }
  Camera* camera;
};

TEST_F(VirtualCameraTest, TheLiveRigPlacesTheMainCameraAndSetsItsLens) {
  VirtualCamera& low = rig("Low", {1, 2, 3}, 5);
  VirtualCamera& high = rig("High", {4, 5, 6}, 20);
  high.setFieldOfView(40);
  frames(1);
  EXPECT_TRUE(high.isLive());
  EXPECT_EQ(cameraPosition(), Vec3(4, 5, 6));
  EXPECT_EQ(camera->fieldOfView(), 40);

  high.setEnabled(false);
  frames(1);
  EXPECT_EQ(VirtualCamera::live(), &low);
  EXPECT_EQ(cameraPosition(), Vec3(1, 2, 3));
  // "Low" sets no lens, so its own 60 applies and the 40 of "High" does not linger.
  EXPECT_EQ(camera->fieldOfView(), 60);

  SceneObject& target = make("Target");
  target.transform().setPosition({1, 2, 13});
  SceneObject& player = make("Player");
  player.transform().setPosition({-2, 0, 0});
  low.follow = &player.transform();
  low.followOffset = {0, 2, -10};
  low.lookAt = &target.transform();
  frames(1);
  // (-2, 0, 0) + (0, 2, -10): with a target to follow, the rig's own position (1, 2, 3) no longer
  // counts.
  EXPECT_EQ(cameraPosition(), Vec3(-2, 2, -10));
  Vec3 toTarget = (target.transform().position() - cameraPosition()).normalized();
  EXPECT_NEAR(dot(camera->transform().forward(), toTarget), 1, 1e-5f) << "aimed at the look-at target";
}

TEST_F(VirtualCameraTest, NoiseShakesDeterministicallyByItsGain) {
  auto shakeAfter = [&](float gain, int frameCount) {
    VirtualCamera& v = rig("Shaky", {0, 0, -10});
    auto& noise = v.object().addComponent<CameraNoise>();
    noise.amplitudeGain = gain;
    frames(frameCount);
    // Taking away the rig's own position leaves the shake alone.
    Vec3 offset = cameraPosition() - Vec3{0, 0, -10};
    v.object().destroy();
    // Lets the destroyed rig go, so the next one starts from the same state.
    frames(1);
    return offset;
  };
  Vec3 a = shakeAfter(1, 7), b = shakeAfter(1, 7), still = shakeAfter(0, 7), doubled = shakeAfter(2, 7);
  EXPECT_GT(a.length(), 1e-4f);
  EXPECT_EQ(a, b) << "the same shake every run";
  EXPECT_EQ(still, Vec3(0, 0, 0)) << "gain 0 stops it";
  EXPECT_NEAR(doubled.x, 2 * a.x, 1e-5f);
  EXPECT_NEAR(doubled.y, 2 * a.y, 1e-5f);
}

TEST_F(VirtualCameraTest, ExtensionsRunAfterEveryStageAndMayChangeTheRawPose) {
  VirtualCamera& v = rig("Rig", {3, 1, -5});
  auto& pin = v.object().addComponent<PinX>();
  int calls = 0;
  v.addStageCallback([&](VirtualCamera&, RigStage, RigState&) { ++calls; });
  frames(1);
  EXPECT_EQ(cameraPosition(), Vec3(0, 1, -5));
  EXPECT_EQ(pin.stages, (std::vector<RigStage>{RigStage::Body, RigStage::Aim, RigStage::Noise, RigStage::Finalize}));
  EXPECT_EQ(calls, 4);

  // x comes back as 3 below: the pin changed the state of a frame, not the rig's own transform.
  pin.setEnabled(false);
  frames(1);
  EXPECT_EQ(cameraPosition(), Vec3(3, 1, -5)) << "a disabled extension is skipped";
  // There is no CameraNoise on this object, yet the Noise stage ran above.
  EXPECT_EQ(v.noise(), nullptr);
}

}  // namespace
}  // namespace qv::testing
