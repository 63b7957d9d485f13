/*
 * Checks how a camera maps world points to screen pixels and back, and which camera counts as the
 * main one. The screen is 1080 by 1920 with pixel (0, 0) at the bottom left, and the third screen
 * value is the depth along the camera's forward axis. The expected numbers come from the view's
 * geometry: half the height seen at depth d is d times the tangent of half the field of view, and
 * half the width is that times the aspect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "tests/platform/render/LogText.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

// Tangent of half the default 60 degree field of view. At depth 10 the view reaches 5.77 up and
// 5.77 * 0.5625 = 3.25 to the right.
constexpr float kTan30 = 0.57735027f;
constexpr float kAspect = 1080.0f / 1920.0f;

void expectNear(Vec3 got, Vec3 want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

class CameraTest : public TestRuntime {
 protected:
  Camera& camera(Vec3 position = {}, Quat rotation = {}) {
    SceneObject& o = make("Camera");
    o.transform().setPositionAndRotation(position, rotation);
    return o.addComponent<Camera>();
  }
};

TEST_F(CameraTest, ProjectsWorldPointsToScreenPixels) {
  struct Case {
    const char* what;
    Vec3 cameraPosition;
    Quat cameraRotation;
    Vec3 world;
    Vec3 screen;
  };
  const Quat down = Quat::angleAxis(90, Vec3::right());
  // In the case behind the camera, dividing by depth -10 flips the sign: 5.77 up lands on the
  // bottom edge, y = 0.
  const Case cases[] = {
      {"in front: the centre", {}, {}, {0, 0, 10}, {540, 960, 10}},
      {"top edge at half the field of view", {}, {}, {0, kTan30 * 10, 10}, {540, 1920, 10}},
      {"right edge: the aspect widens the view", {}, {}, {kTan30 * 10 * kAspect, 0, 10}, {1080, 960, 10}},
      {"bottom left corner", {}, {}, {-kTan30 * 5 * kAspect, -kTan30 * 5, 5}, {0, 0, 5}},
      {"behind: mirrored, negative depth", {}, {}, {0, kTan30 * 10, -10}, {540, 0, -10}},
      {"moved camera", {3, 2, 1}, {}, {3, 2, 11}, {540, 960, 10}},
      {"camera looking down", {0, 10, 0}, down, {0, 0, 0}, {540, 960, 10}},
  };
  for (const Case& c : cases) {
    Camera& cam = camera(c.cameraPosition, c.cameraRotation);
    expectNear(cam.worldToScreen(c.world), c.screen, 0.05f, c.what);
    cam.object().destroy();
  }
}

TEST_F(CameraTest, FieldOfViewAndAspectFollowLensAndScreen) {
  Camera& cam = camera();
  EXPECT_NEAR(cam.aspect(), kAspect, 1e-6f);
  // The tangent of 45 degrees is 1, so at depth 10 the top edge is 10 up.
  cam.setFieldOfView(90);
  expectNear(cam.worldToScreen({0, 10, 10}), {540, 1920, 10}, 0.05f, "90 degrees: 45 up is the top");
  rt->project().screen.width = 1920;
  rt->project().screen.height = 1080;
  EXPECT_NEAR(cam.aspect(), 1920.0f / 1080.0f, 1e-6f);
  expectNear(cam.worldToScreen({10 * 1920.0f / 1080.0f, 0, 10}), {1920, 540, 10}, 0.1f, "landscape right edge");

  // A value that is refused is logged and leaves the last good one, 90, in place.
  cam.setFieldOfView(180);
  EXPECT_TRUE(loggedPart(log, LogLevel::Error, "field of view"));
  EXPECT_EQ(cam.fieldOfView(), 90);

  cam.setOrthographic(true);
  // The size is half the height seen, so 5 up is the top edge, whatever the depth.
  cam.setOrthographicSize(5);
  expectNear(cam.worldToScreen({0, 5, 3}), {960, 1080, 3}, 0.05f, "orthographic top at any depth");
}

TEST_F(CameraTest, RaysAndViewportsInvertTheProjection) {
  Camera& cam = camera({1, 2, 3}, Quat::angleAxis(30, Vec3::up()));
  Ray centre = cam.screenPointToRay({540, 960});
  expectNear(centre.direction, cam.transform().forward(), 1e-5f, "ray through the centre is the forward axis");
  expectNear(centre.origin, cam.transform().position() + cam.transform().forward() * cam.nearClip(), 1e-4f, "from the near plane");

  const Vec3 corners[] = {{0, 0, 7}, {1, 0, 7}, {0, 1, 7}, {1, 1, 7}, {0.25f, 0.75f, 2}};
  for (Vec3 v : corners) expectNear(cam.worldToViewport(cam.viewportToWorld(v)), v, 1e-4f, "viewport round trip");
  // Going back to camera space takes out the camera's position and turn, so the plain numbers
  // apply: 3.25, 5.77 and 10.
  Vec3 topRight = cam.transform().inverseTransformPoint(cam.viewportToWorld({1, 1, 10}));
  expectNear(topRight, {kTan30 * 10 * kAspect, kTan30 * 10, 10}, 1e-3f, "top right of the view at depth 10");
  Vec3 screen{100, 1800, 4};
  expectNear(cam.worldToScreen(cam.screenToWorld(screen)), screen, 1e-2f, "screen round trip");

  Ray corner = cam.screenPointToRay({0, 0});
  // Any point of the ray falls on the same pixel. Only x and y are compared, since 20 is a length
  // along the slanted ray and not a depth.
  Vec3 onRay = corner.point(20);
  Vec3 projected = cam.worldToScreen(onRay);
  EXPECT_NEAR(projected.x, 0, 0.05f);
  EXPECT_NEAR(projected.y, 0, 0.05f);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = camera();
  Camera& second = camera();
  EXPECT_EQ(Camera::main(), &first) << "no tag: the first enabled";
  ASSERT_TRUE(second.object().setTag("MainCamera"));
  EXPECT_EQ(Camera::main(), &second);
  second.setEnabled(false);
  EXPECT_EQ(Camera::main(), &first) << "a disabled camera does not count";
  // With the tagged camera disabled and this object inactive, no candidate is left.
  first.object().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  second.setEnabled(true);
  EXPECT_EQ(Camera::main(), &second);
}

// Each runtime keeps its own render components: another runtime coming and going (as a test
// or a tool's preview does) leaves this one's cameras registered.
TEST_F(CameraTest, AnotherRuntimeNeitherSeesNorDropsThisOnesCameras) {
  Camera& mine = camera();
  std::vector<Camera*> seen;
  {
    Runtime other;
    Scene& scene = other.createScene("Other");
    SceneObject& o = scene.createObject("Camera");
    Camera& theirs = o.addComponent<Camera>();
    Camera::enabledCameras(other, seen);
    EXPECT_EQ(seen, std::vector<Camera*>{&theirs});
    // The list is passed in again without clearing, so the call has to replace what it holds.
    Camera::enabledCameras(*rt, seen);
    EXPECT_EQ(seen, std::vector<Camera*>{&mine});
  }
  Camera::enabledCameras(*rt, seen);
  EXPECT_EQ(seen, std::vector<Camera*>{&mine});
}

}  // namespace
}  // namespace qv::testing
