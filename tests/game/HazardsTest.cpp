// Sinking parts, sparks, kill zones and checkpoints.
#include "game/Behaviour_VLM_AvoidCollisionTween.h"
#include "game/Behaviour_VLM_CheckPoint.h"
#include "game/Behaviour_VLM_CheckPointController.h"
#include "game/Behaviour_VLM_CollisionParticles.h"
#include "game/KillZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleEffect.h"
#include "tests/game/GameFixture.h"

namespace qv::testing {
namespace {

using Hazards = GameFixture;

// Tests hazard components on small scenes built by fixtures, some by running frames and some by
// calling the contact and overlap handlers directly. The tween tests let frames pass, so the
// sensor itself has to notice a crate entering and leaving its box. The spark and kill zone tests
// hand a contact or collider to the handler and check the result at once, with no frame in
// between. Each fixture configures its sleeping object before waking it, so the component starts
// with its collider, position and target in place.
class AvoidCollision : public GameFixture {
 protected:
  void SetUp() override {
    part = &make("Part");
    part->transform().setLocalPosition({0, 0.5f, 0});
    SceneObject& sensor = asleep("Sensor", {0, 1, 0});
    sensor.addComponent<BoxCollider>().setSize({2, 1, 2});
    avoid = &sensor.addComponent<Behaviour_VLM_AvoidCollisionTween>();
    avoid->setTransformToMove(&part->transform());
    wake(sensor);
    frames(1);
  }
  float partY() const { return part->transform().localPosition().y; }

  SceneObject* part = nullptr;
  Behaviour_VLM_AvoidCollisionTween* avoid = nullptr;
};

// The sensor's collider is already disabled after setup, so finding the crate in the next test
// cannot depend on that collider being enabled.
TEST_F(AvoidCollision, AnEmptyBoxNeverStartsATween) {
  EXPECT_FALSE(avoid->getComponent<BoxCollider>()->enabled());
  frames(30);
  EXPECT_FALSE(avoid->tweenRunning());
  EXPECT_FALSE(avoid->movingDown());
  EXPECT_EQ(partY(), 0.5f);
}

TEST_F(AvoidCollision, ThePartSinksWhileSomethingIsInsideAndReturnsAfterwards) {
  SceneObject& crate = make("Crate");
  // The sensor box covers x from -1 to 1 and y from 0.5 to 1.5. The crate covers x from 0.25 to
  // 0.75 and y from 0.75 to 1.25, so it lies wholly inside until it moves to x = 10.
  crate.transform().setPosition({0.5f, 1, 0});
  crate.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
  frames(30);
  EXPECT_TRUE(avoid->movingDown());
  EXPECT_NEAR(partY(), -0.2f, 1e-3f);
  crate.transform().setPosition({10, 1, 0});
  frames(30);
  EXPECT_FALSE(avoid->movingDown());
  EXPECT_NEAR(partY(), 0.5f, 1e-5f);
  EXPECT_EQ(avoid->startPos(), Vec3(0, 0.5f, 0));
}

TEST_F(Hazards, AHitRaisesTheHookAndPlaysTheSparksAtTheFirstPoint) {
  auto& effect = make("Sparks").addComponent<ParticleEffect>();
  auto& sparks = make("Wall").addComponent<Behaviour_VLM_CollisionParticles>();
  sparks.setCollisionParticle(&effect);
  int hits = 0;
  sparks.OnEnterCollisionEvent.addListener(counter(hits));
  // Two points with different positions, so the check on the effect's position fails if any point
  // but the first is used.
  ContactPoint points[2] = {{{1, 2, 3}, {0, 1, 0}, 0}, {{4, 5, 6}, {0, 1, 0}, 0}};
  Contact c;
  c.points = points;
  sparks.onContactBegin(c);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(effect.transform().position(), Vec3(1, 2, 3));
  EXPECT_TRUE(effect.isPlaying());
}

class KillZoneTest : public GameFixture {
 protected:
  void SetUp() override {
    rig = &make("Rig");
    body = &asleep("Body", {1, 2, 0});
    body->transform().setParent(&rig->transform());
    body->setTag("Player");
    bodyCollider = &body->addComponent<SphereCollider>();
    bodyRb = &body->addComponent<RigidBody>();
    keeper = &body->addComponent<Behaviour_VLM_CheckPointController>();
    wake(*body);
    // The hammer is a sibling of the body, not its child, so it only returns with the player if
    // the respawn moves it too.
    hammer = &make("Hammer", &rig->transform());
    hammer->transform().setPosition({1, 3, 0});
    hammerRb = &hammer->addComponent<RigidBody>();
    hammer->addComponent<SphereCollider>();
    zone = &make("Zone").addComponent<KillZone>();
  }

  SceneObject *rig = nullptr, *body = nullptr, *hammer = nullptr;
  Collider* bodyCollider = nullptr;
  RigidBody *bodyRb = nullptr, *hammerRb = nullptr;
  Behaviour_VLM_CheckPointController* keeper = nullptr;
  KillZone* zone = nullptr;
};

TEST_F(KillZoneTest, ThePlayerGoesBackToItsCheckpointWithTheWholeRigAtRest) {
  EXPECT_EQ(keeper->checkPoint(), Vec3(1, 2, 0));  // where the body started
  // Moving the rig carries the body to (10, -4, 0) and the hammer to (10, -3, 0). Both need the
  // same shift of (-9, 6, 0) to get back.
  rig->transform().setPosition({9, -6, 0});
  bodyRb->setVelocity({3, -10, 0});
  hammerRb->setVelocity({1, -9, 0});
  hammerRb->setAngularVelocity({0, 0, 4});
  zone->onOverlapBegin(*bodyCollider);
  EXPECT_LT(distance(body->transform().position(), {1, 2, 0}), 1e-5f);
  EXPECT_LT(distance(hammer->transform().position(), {1, 3, 0}), 1e-5f);
  EXPECT_EQ(bodyRb->velocity(), Vec3{});
  EXPECT_EQ(hammerRb->velocity(), Vec3{});
  EXPECT_EQ(hammerRb->angularVelocity(), Vec3{});
}

TEST_F(KillZoneTest, ACheckpointZoneMovesTheCheckpointAndOtherObjectsPassThrough) {
  SceneObject& flag = make("Flag");
  flag.transform().setPosition({7, 1, 0});
  flag.addComponent<Behaviour_VLM_CheckPoint>().onOverlapBegin(*bodyCollider);
  EXPECT_EQ(keeper->checkPoint(), Vec3(7, 1, 0));

  Collider& hammerCollider = *hammer->getComponent<Collider>();
  // The checkpoint is already at (7, 1, 0), so a respawn set off by mistake here would carry the
  // hammer along to (7, 2, 0).
  zone->onOverlapBegin(hammerCollider);  // not tagged Player
  EXPECT_EQ(hammer->transform().position(), Vec3(1, 3, 0));
  zone->onOverlapBegin(*bodyCollider);
  EXPECT_LT(distance(body->transform().position(), {7, 1, 0}), 1e-5f);
}

TEST_F(KillZoneTest, APlayerWithoutACheckpointKeeperIsReported) {
  SceneObject& stranger = make("Stranger");
  stranger.setTag("Player");
  Collider& c = stranger.addComponent<SphereCollider>();
  zone->onOverlapBegin(c);
  EXPECT_TRUE(log.contains(LogLevel::Error, "KillZone on 'Zone': the player 'Stranger' has no Behaviour_VLM_CheckPointController"));
}

}  // namespace
}  // namespace qv::testing
