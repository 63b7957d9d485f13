// Billboards, dragged widgets and the physics helpers of the game core.
#include "components/Behaviour_Billboard.h"
#include "components/Behaviour_UIDragDrop.h"
#include "core/Extension_Rigidbody.h"
#include "core/Extension_Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPointerEvents.h"
#include "platform/ui/UiRect.h"
#include "tests/components/ComponentsFixture.h"

namespace qv::testing {
namespace {

using ViewComponents = ComponentsFixture;

TEST_F(ViewComponents, ABillboardFacesTheSameWayAsTheMainCamera) {
  SceneObject& cam = make("Camera");
  cam.setTag("MainCamera");
  cam.transform().setEuler({20, 30, 0});
  cam.addComponent<Camera>();
  SceneObject& sign = make("Sign");
  sign.transform().setPosition({4, 1, 7});
  sign.addComponent<Behaviour_Billboard>();
  frames(1);
  // The sign stands off to the side of the camera's line of sight, so a billboard that turned to
  // look at the camera would fail here; it has to copy the camera's direction instead.
  EXPECT_LT(angleBetween(sign.transform().forward(), cam.transform().forward()), 0.01f);
  EXPECT_LT(angleBetween(sign.transform().up(), cam.transform().up()), 0.01f);
}

TEST_F(ViewComponents, ABillboardWithoutACameraReportsIt) {
  make("Sign").addComponent<Behaviour_Billboard>();
  // The error is logged again in each frame, so two frames give two entries.
  frames(2);
  EXPECT_EQ(log.count(LogLevel::Error, "Behaviour_Billboard on 'Sign' has no camera"), 2);
}

TEST_F(ViewComponents, ADraggedWidgetFollowsThePointer) {
  SceneObject& canvas = make("Canvas");
  canvas.addComponent<UiCanvas>();
  SceneObject& card = make("Card", &canvas.transform());
  auto& rect = card.addComponent<UiRect>();
  auto& events = card.addComponent<UiPointerEvents>();
  // Added last, because the canvas is already known right after this call; the card has to be
  // under it by then.
  auto& drag = card.addComponent<Behaviour_UIDragDrop>();
  EXPECT_EQ(drag.canvas(), canvas.getComponent<UiCanvas>());
  UiPointer p;
  p.position = {300, 400};
  drag.DragHandler(p);
  EXPECT_EQ(rect.pivotOnScreen(), Vec2(300, 400));
  // Sends a drag event through the widget. The handler called without a pointer then uses the
  // position from that event, not the (300, 400) passed in before.
  events.onDrag({0, {500, 700}, {300, 400}, {}});
  drag.DragHandler();
  EXPECT_EQ(rect.pivotOnScreen(), Vec2(500, 700));

  auto& loose = make("Loose").addComponent<Behaviour_UIDragDrop>();
  loose.DragHandler(p);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Behaviour_UIDragDrop on 'Loose' is not under a canvas"));
}

TEST_F(ViewComponents, APositionIsInAColliderWhenASphereAroundItTouchesOne) {
  floorBox("Floor", {0, -0.5f, 0});
  SceneObject& zone = make("Zone");
  zone.transform().setPosition({0, 10, 0});
  auto& volume = zone.addComponent<SphereCollider>();
  volume.setTrigger(true);
  // A sphere of 0.5 around y = 0.4 reaches down to -0.1, into the floor, while one around y = 2
  // ends at 1.5, clear of it.
  EXPECT_TRUE(Extension_Vector3::IsPositionInCollider({0, 0.4f, 0}, 0.5f));
  EXPECT_FALSE(Extension_Vector3::IsPositionInCollider({0, 2, 0}, 0.5f));
  // The centres are 0.8 apart, more than the probe's own radius of 0.5, so it is the overlap of
  // the two spheres that counts.
  EXPECT_TRUE(Extension_Vector3::IsPositionInCollider({0, 10.8f, 0}, 0.5f));  // triggers count
}

TEST_F(ViewComponents, RotateTowardWithTorqueTurnsTheBodyTowardsTheDirection) {
  SceneObject& o = ball("Ball", {0, 0, 0});
  auto& rb = *o.getComponent<RigidBody>();
  rb.setAngularDrag(0);
  // Forward is +z; turning it to +x is a turn about +y. Torque 0.01 × 90 = 0.9
  // on a solid ball of mass 1 and radius 0.5 (inertia 0.1), for one step of 0.02.
  Extension_Rigidbody::RotateTowardWithTorque(rb, {1, 0, 0}, 0.01f);
  // The torque changes the spin only when the physics steps, so the velocity is read after it.
  steps(1);
  Vec3 w = rb.angularVelocity();
  // Torque × time / inertia: 0.9 × 0.02 / 0.1 = 0.18 radians per second.
  EXPECT_NEAR(w.y, 0.9f * step() / 0.1f, 1e-3f);
  EXPECT_NEAR(w.x, 0, 1e-6f);
  EXPECT_NEAR(w.z, 0, 1e-6f);
}

}  // namespace
}  // namespace qv::testing
