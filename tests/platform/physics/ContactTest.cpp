/*
 * Checks which contact and overlap calls reach each side of a pair of colliders as the world is
 * stepped, and what those calls carry. Probe components record what they hear; a test advances the
 * runtime, often moves, disables or destroys something, and compares the counts. Counts run from
 * the moment a probe is added, so a later expectation includes the earlier calls. Where a listener
 * may die with its object, its calls also go to a list the test owns. Two tests change the scene
 * from inside a contact begin, while calls are still being delivered.
 */
#include <algorithm>

#include "tests/platform/physics/PhysicsFixture.h"

namespace qv::testing {
namespace {

class ContactTest : public PhysicsTest {
 public:
  // An empty `other` matches every partner. Entries taken from a sink carry the listener's name in
  // front, so there `what` must be written like "Floor:contactBegin".
  int count(const std::vector<Probe::Call>& calls, const std::string& what, const std::string& other = "") {
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](auto& c) { return c.what == what && (other.empty() || c.other == other); }));
  }
};

TEST_F(ContactTest, SolidContactBeginsStaysAndEndsOnBothSides) {
  SceneObject& ground = floor();
  // The local variable hides the fixture's builder of the same name, hence `this->`. With radius
  // 0.5 the ball starts 1 above the floor and lands at about 4.4 units a second, well over the 2
  // expected below.
  SceneObject& ball = this->ball("Ball", {0, 1.5f, 0});
  Probe& onGround = ground.addComponent<Probe>();
  Probe& onBall = ball.addComponent<Probe>();
  advance(2.0, step());
  // Asserted rather than expected: reading `calls.front()` further down needs at least one
  // recorded call.
  ASSERT_EQ(onBall.count("contactBegin"), 1);
  EXPECT_EQ(onGround.count("contactBegin"), 1);
  EXPECT_GT(onBall.count("contactStay"), 30);
  EXPECT_EQ(onBall.count("contactStay"), onGround.count("contactStay"));
  EXPECT_EQ(onBall.count("overlapBegin"), 0);
  EXPECT_EQ(onBall.calls.front().other, "Floor");
  EXPECT_EQ(onGround.calls.front().other, "Ball");

  // What each side hears, from its own side.
  const Contact& hit = onBall.lastBegin;
  EXPECT_EQ(hit.object, &ground);
  // The floor has a collider but no RigidBody, so the ball is told of none, while the floor is
  // given the ball's body.
  EXPECT_EQ(hit.rigidBody, nullptr);
  EXPECT_EQ(hit.thisCollider, ball.getComponent<Collider>());
  ASSERT_FALSE(onBall.beginPoints.empty());
  EXPECT_GT(onBall.beginPoints[0].normal.y, 0.99f) << "normals point from the other side towards this one";
  EXPECT_NEAR(onBall.beginPoints[0].point.y, 0.0f, 0.02f);
  EXPECT_LT(onGround.beginPoints[0].normal.y, -0.99f);
  // The velocity is the other side's as seen from this one: floor 0 minus ball -4.4 gives about
  // +4.4.
  EXPECT_GT(hit.relativeVelocity.y, 2.0f) << "the floor approached the falling ball from below";
  EXPECT_GT(hit.impulse.y, 0.0f);
  EXPECT_EQ(onGround.lastBegin.rigidBody, ball.getComponent<RigidBody>());

  ball.transform().setPosition({0, 5, 0});
  // Two steps are enough to notice the separation and far too few to fall back from y = 5, so the
  // begin count must stay at 1.
  steps(2);
  EXPECT_EQ(onBall.count("contactEnd"), 1);
  EXPECT_EQ(onGround.count("contactEnd"), 1);
  EXPECT_EQ(onBall.count("contactBegin"), 1);
}

// A settled pair is not read again while both sides sleep; it must go on
// staying with what it last touched, and be read afresh once woken.
TEST_F(ContactTest, APairAtRestStaysWhileAsleepAndIsReadAgainWhenWoken) {
  // The floor touches the lower box only, so its stays are that pair's.
  Probe& onGround = floor().addComponent<Probe>();
  SceneObject& box = dynamicBox("Box", {0, 0.52f, 0});
  RigidBody& body = *box.getComponent<RigidBody>();
  advance(3.5, step());
  ASSERT_TRUE(body.isSleeping());
  const int before = onGround.count("contactStay");
  // The impulse is the one this side receives. The box presses the floor down, so y is negative
  // and is flipped to compare sizes.
  const float resting = -onGround.stayImpulse.y;
  const size_t points = onGround.stayPoints.size();
  // A box of mass 1 at rest needs 9.81 * step of impulse in each step; half of that leaves room
  // for solver error.
  EXPECT_GT(resting, 0.5f * 9.81f * step()) << "the floor carries the box";
  ASSERT_EQ(points, 4u);
  steps(20);
  EXPECT_EQ(onGround.count("contactStay"), before + 20) << "one stay a step while asleep";
  // Exact equality is intended: a sleeping pair repeats its stored impulse, whereas solving it
  // again could change the last bits.
  EXPECT_EQ(-onGround.stayImpulse.y, resting);
  EXPECT_EQ(onGround.stayPoints.size(), points);

  // A second box landing wakes it: the floor now carries both.
  dynamicBox("Top", {0, 1.6f, 0});
  advance(1.0, step());
  // Twice the mass should give about twice the impulse; 1.6 leaves a margin while still ruling out
  // the old stored value.
  EXPECT_GT(-onGround.stayImpulse.y, 1.6f * resting) << "a woken pair is read again";

  // Lifted off and dropped: the same pair ends and begins anew.
  box.transform().setPosition({3, 2, 0});
  advance(2.0, step());
  // The name filter matters here: with the lower box gone, "Top" drops to the floor and adds a
  // begin of its own.
  EXPECT_EQ(count(onGround.calls, "contactEnd", "Box"), 1);
  EXPECT_EQ(count(onGround.calls, "contactBegin", "Box"), 2);
  // The last stay may come from either box, but each now rests on the floor alone and carries one
  // box's weight.
  EXPECT_GT(-onGround.stayImpulse.y, 0.5f * resting);
}

TEST_F(ContactTest, TriggerOverlapReachesBothSidesAndNeverPushes) {
  // The zone spans y from -1 to 1, so a ball of radius 0.25 overlaps it while its centre falls
  // from 1.25 to -1.25, about a third of a second. There is no floor, and two seconds of free fall
  // cover nearly 20 units.
  SceneObject& zone = staticBox("Zone", {0, 0, 0}, {2, 2, 2});
  zone.getComponent<BoxCollider>()->setTrigger(true);
  SceneObject& ball = this->ball("Ball", {0, 3, 0}, 0.25f);
  Probe& onZone = zone.addComponent<Probe>();
  Probe& onBall = ball.addComponent<Probe>();
  advance(2.0, step());
  EXPECT_LT(ball.transform().position().y, -3.0f) << "the ball fell through the trigger";
  EXPECT_EQ(onZone.count("overlapBegin"), 1);
  EXPECT_EQ(onBall.count("overlapBegin"), 1);
  EXPECT_GT(onZone.count("overlapStay"), 3);
  EXPECT_EQ(onZone.count("overlapEnd"), 1);
  EXPECT_EQ(onBall.count("overlapEnd"), 1);
  EXPECT_EQ(onZone.count("contactBegin"), 0);
  EXPECT_EQ(onZone.calls.front().other, "Ball");
}

TEST_F(ContactTest, ABodysObjectHearsAboutItsChildColliders) {
  floor();
  SceneObject& rig = make("Rig");
  rig.transform().setPosition({0, 1, 0});
  RigidBody& body = rig.addComponent<RigidBody>();
  SceneObject& left = make("Left", &rig.transform());
  SceneObject& right = make("Right", &rig.transform());
  left.transform().setLocalPosition({-1, 0, 0});
  right.transform().setLocalPosition({1, 0, 0});
  // Neither child has a body of its own, so both boxes become shapes of the rig's body, and the
  // rig hears of their pairs without having a collider itself.
  left.addComponent<BoxCollider>();
  right.addComponent<BoxCollider>();
  Probe& onRig = rig.addComponent<Probe>();
  Probe& onLeft = left.addComponent<Probe>();
  advance(1.5, step());
  EXPECT_EQ(onRig.count("contactBegin"), 2) << "one pair per collider";
  EXPECT_EQ(onLeft.count("contactBegin"), 1);
  EXPECT_EQ(left.getComponent<Collider>()->attachedRigidBody(), &body);

  // One of two colliders lets go: that pair ends, the other stays.
  right.getComponent<BoxCollider>()->setEnabled(false);
  // No step has run since the collider was disabled, so the end must be delivered by the disabling
  // itself.
  EXPECT_EQ(onRig.count("contactEnd"), 1);
  EXPECT_EQ(onLeft.count("contactEnd"), 0);
  steps(5);
  EXPECT_EQ(onLeft.count("contactEnd"), 0);
  // Removing one shape from the body must not rebuild the other's pair, which would show here as a
  // second begin.
  EXPECT_EQ(onLeft.count("contactBegin"), 1);
}

TEST_F(ContactTest, ATriggerRidingWithABodyFindsStaticColliders) {
  SceneObject& post = staticBox("Post", {2, -3, 0}, {1, 1, 1});
  SceneObject& rider = ball("Rider", {0, 0, 0});
  SceneObject& sensor = make("Sensor", &rider.transform());
  // The post covers x from 1.5 to 2.5 and the rider reaches only to 0.5, so just the sensor riding
  // at x = 2 can meet it on the way down.
  sensor.transform().setLocalPosition({2, 0, 0});
  SphereCollider& zone = sensor.addComponent<SphereCollider>();
  zone.setTrigger(true);
  Probe& onRider = rider.addComponent<Probe>();
  Probe& onPost = post.addComponent<Probe>();
  advance(1.5, step());
  EXPECT_EQ(zone.attachedRigidBody(), rider.getComponent<RigidBody>());
  EXPECT_EQ(onRider.count("overlapBegin"), 1) << "the body's object hears its trigger";
  EXPECT_EQ(onRider.count("overlapEnd"), 1);
  EXPECT_EQ(onPost.count("overlapBegin"), 1);
  EXPECT_EQ(onRider.calls.front().other, "Post");
  // The sensor would leave x = 2 if the overlap pushed the rider or set it turning.
  EXPECT_NEAR(sensor.transform().position().x, 2, 1e-4f);
}

// A pair ends on both sides however one side leaves.
TEST_F(ContactTest, LeavingEndsTheContactOnBothSides) {
  enum Leave { DestroyObject, DestroyInFrame, Deactivate, DisableCollider };
  for (Leave leave : {DestroyObject, DestroyInFrame, Deactivate, DisableCollider}) {
    std::vector<Probe::Call> calls;
    SceneObject& ground = floor();
    SceneObject& ball = this->ball("Ball", {0, 0.6f, 0});
    // Both probes write to one list that belongs to the loop body, so the ball's last calls can
    // still be read after its probe is destroyed with it.
    ground.addComponent<Probe>().sink = &calls;
    Probe& onBall = ball.addComponent<Probe>();
    onBall.sink = &calls;
    steps(10);
    ASSERT_EQ(count(calls, "Floor:contactBegin"), 1) << leave;
    switch (leave) {
      case DestroyObject: ball.destroy(); break;
      case DestroyInFrame:
        rt->post([&] { ball.destroy(); });  // deferred to the end of that frame
        steps(1);
        break;
      case Deactivate: ball.setActive(false); break;
      case DisableCollider: ball.getComponent<Collider>()->setEnabled(false); break;
    }
    // Apart from the in-frame case, no step has run since the ball left: the end is delivered by
    // the leaving call itself.
    EXPECT_EQ(count(calls, "Floor:contactEnd", "Ball"), 1) << leave;
    EXPECT_EQ(count(calls, "Ball:contactEnd", "Floor"), 1) << "the going side hears it too; case " << leave;
    size_t before = calls.size();
    steps(5);
    EXPECT_EQ(count(calls, "Floor:contactBegin"), 1) << leave;
    EXPECT_EQ(calls.size(), before) << "nothing more once it has left; case " << leave;
    if (leave == Deactivate) {
      // The ball was deactivated where it lay, so the contact is found again within a few steps
      // and counts as a new begin.
      ball.setActive(true);
      steps(3);
      EXPECT_EQ(count(calls, "Floor:contactBegin"), 2) << "it comes back";
    }
    // Each case starts from an empty scene. The unload comes while `calls` still exists, because
    // the floor's probe keeps a pointer to it, and `scene_` must be replaced before the next round
    // builds objects in it.
    rt->unloadScene(scene());
    scene_ = &rt->createScene("Test");
  }
}

TEST_F(ContactTest, CallbacksMayCreateAndDestroyThings) {
  SceneObject& ground = floor();
  Probe& onGround = ground.addComponent<Probe>();
  SceneObject& first = ball("First", {-2, 0.6f, 0});
  SceneObject& second = ball("Second", {2, 0.6f, 0});
  Ref<SceneObject> spawned;
  // The landing of "Spawned" calls this too, but its name matches neither branch, so one begin
  // cannot set off an endless chain of new boxes.
  onGround.onBegin = [&](const Contact& c) {
    if (c.object->name() == "First") {
      // Gone at the end of the frame; its collider is switched off at once.
      c.object->destroy();
      c.collider->setEnabled(false);
    } else if (c.object->name() == "Second") {
      SceneObject& s = make("Spawned");
      s.transform().setPosition({0, 2, 0});
      s.addComponent<BoxCollider>();
      s.addComponent<RigidBody>();
      c.object->getComponent<RigidBody>()->setEnabled(false);  // it becomes static
      spawned = &s;
    }
  };
  // A Ref turns false once its object is destroyed, so it can be tested where the plain reference
  // `first` could no longer be used.
  Ref<SceneObject> firstRef = &first;
  advance(2.0, step());
  EXPECT_FALSE(firstRef) << "destroyed";
  EXPECT_EQ(count(onGround.calls, "contactEnd", "First"), 1);
  ASSERT_TRUE(spawned);
  EXPECT_NEAR(spawned->transform().position().y, 0.5f, 0.02f) << "a body made in a callback lands";
  EXPECT_NEAR(second.transform().position().y, 0.5f, 0.02f);
  // Second, now static, no longer touches the static floor.
  EXPECT_EQ(onGround.count("contactBegin"), 3);
  // The begins are First, Second and Spawned; the ends are First, destroyed, and Second, turned
  // static. Spawned still rests on the floor.
  EXPECT_EQ(onGround.count("contactEnd"), 2);
}

TEST_F(ContactTest, UnloadingASceneInsideACallbackEndsItsPairs) {
  SceneObject& ground = floor();
  Probe& onGround = ground.addComponent<Probe>();
  // Both scenes share one physics world, so the visitor lands on the floor of the test's own
  // scene.
  Scene& other = rt->createScene("Other");
  SceneObject& visitor = other.createObject("Visitor");
  visitor.transform().setPosition({0, 0.6f, 0});
  visitor.addComponent<SphereCollider>();
  visitor.addComponent<RigidBody>();
  // This destroys the other side of the very contact being reported. Its end must still reach the
  // floor, and no stay may follow.
  onGround.onBegin = [&](const Contact&) { rt->unloadScene(other); };
  steps(10);
  EXPECT_EQ(onGround.count("contactBegin"), 1);
  EXPECT_EQ(onGround.count("contactEnd"), 1);
  EXPECT_EQ(onGround.count("contactStay"), 0);
}

// Who listens is remembered from step to step; a listener that joins a
// contact in progress, or takes the place of one that went (the object
// keeping as many components), hears the very next step.
TEST_F(ContactTest, ListenersJoiningAContactInProgressHearTheNextStep) {
  floor();
  SceneObject& ball = this->ball("Ball", {0, 0.6f, 0});
  advance(0.5, step());
  Probe& first = ball.addComponent<Probe>();
  steps(3);
  EXPECT_EQ(first.count("contactStay"), 3);
  EXPECT_EQ(first.count("contactBegin"), 0) << "the contact began before it came";

  rt->destroy(first);
  // One step with nobody listening on the ball, so the contact goes on unheard before the next
  // probe joins.
  steps(1);
  Probe& second = ball.addComponent<Probe>();
  steps(2);
  EXPECT_EQ(second.count("contactStay"), 2);

  // Gone (at once, outside a frame) and replaced: as many components as before.
  const size_t components = ball.components().size();
  rt->destroy(second);
  Probe& third = ball.addComponent<Probe>();
  ASSERT_EQ(ball.components().size(), components);
  steps(2);
  EXPECT_EQ(third.count("contactStay"), 2);
}

}  // namespace
}  // namespace qv::testing
