/*
 * Exercises the helpers for camera shake, for telling whether an object is out of view, and for
 * touches. The shake works on the noise component beside the virtual camera and is followed over
 * time; the others are single calls whose result is checked at once.
 */
#include <gtest/gtest.h>

#include "core/Extension_CameraRig.h"
#include "core/Extension_Transform.h"
#include "core/Extension_TouchFinger.h"
#include "platform/input/Finger.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraNoise.h"
#include "platform/render/VirtualCamera.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

using CameraHelpers = TestRuntime;

TEST_F(CameraHelpers, ShakeRaisesTheNoiseGainAndDropsItAfterTheTime) {
  auto& rig = make("Rig");
  auto& vcam = rig.addComponent<VirtualCamera>();
  auto& noise = rig.addComponent<CameraNoise>();
  noise.amplitudeGain = 0;
  // The gain stays at the full 2 for the 0.5 s with no fading: it is unchanged at 0.4 s and back
  // to 0 at 0.6 s.
  Extension_CameraRig::Shake(vcam, 0.5f, 2.0f);
  EXPECT_EQ(noise.amplitudeGain, 2.0f);
  advance(0.4);
  EXPECT_EQ(noise.amplitudeGain, 2.0f);
  advance(0.2);
  EXPECT_EQ(noise.amplitudeGain, 0.0f);
}

TEST_F(CameraHelpers, ShakeWithoutANoiseStageLogsAndDoesNothing) {
  // The rig deliberately has no CameraNoise, so the shake has no gain to raise and reports one
  // error.
  auto& vcam = make("Rig").addComponent<VirtualCamera>();
  Extension_CameraRig::Shake(vcam, 0.5f, 2.0f);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(CameraHelpers, OutOfCameraWhenTheViewportPositionLeavesTheView) {
  auto& camObject = make("Camera");
  camObject.transform().setPosition({0, 0, -10});
  auto& cam = camObject.addComponent<Camera>();
  auto& target = make("Target");
  target.transform().setPosition({0, 0, 0});  // straight ahead: the middle of the view
  EXPECT_FALSE(Extension_Transform::IsOutOfCamera(target.transform(), cam));
  // At a depth of 10, a point 500 to the side is far beyond the edge of the view.
  target.transform().setPosition({500, 0, 0});  // far to the right
  EXPECT_TRUE(Extension_Transform::IsOutOfCamera(target.transform(), cam));
}

TEST(TouchFingerHelpers, EveryFingerIsOnTheGameScreen) {
  Finger finger;
  EXPECT_TRUE(Extension_TouchFinger::IsTouchOnEditorScreen(finger));
}

}  // namespace
}  // namespace qv::testing
