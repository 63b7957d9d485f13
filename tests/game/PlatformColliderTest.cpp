// Platforms carrying the player rig: contacts counted per collider, the rig
// handed from one platform to the next, and detached only by the platform
// that holds it.
#include "core/Behaviour_PlayerReference.h"
#include "core/GameManager.h"
#include "game/Behaviour_VLM_PlatformCollider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "tests/game/GameFixture.h"

namespace qv::testing {
namespace {

class PlatformCollider : public GameFixture {
 protected:
  void SetUp() override {
    rt->project().layers[8] = "Player";
    make("GameManager").addComponent<GameManager>();
    rig = &make("Rig");
    rig->transform().setPosition({1, 2, 0});
    player = &make("Body", &rig->transform());
    player->setLayer(8);
    player->addComponent<Behaviour_PlayerReference>();
    a = &platform("A", {5, 0, 0});
    b = &platform("B", {-5, 0, 0});
    frames(1);
    ASSERT_EQ(GameManager::instance->playerTransform(), &player->transform());
  }
  Behaviour_VLM_PlatformCollider& platform(const std::string& name, Vec3 at) {
    SceneObject& o = make(name);
    o.transform().setPosition(at);
    return o.addComponent<Behaviour_VLM_PlatformCollider>();
  }
  Contact from(SceneObject& other) {
    Contact c;
    c.object = &other;
    return c;
  }
  Transform* rigParent() const { return rig->transform().parent(); }

  SceneObject* rig = nullptr;
  SceneObject* player = nullptr;
  Behaviour_VLM_PlatformCollider* a = nullptr;
  Behaviour_VLM_PlatformCollider* b = nullptr;
};

TEST_F(PlatformCollider, TwoCollidersKeepTheRigUntilTheLastOneLeaves) {
  a->onContactBegin(from(*player));
  a->onContactBegin(from(*player));
  EXPECT_EQ(rigParent(), &a->transform());
  EXPECT_EQ(rig->transform().position(), Vec3(1, 2, 0));  // the world placement is kept
  a->onContactEnd(from(*player));
  EXPECT_EQ(a->playerCollider(), 1);
  EXPECT_EQ(rigParent(), &a->transform());
  a->onContactEnd(from(*player));
  EXPECT_EQ(a->playerCollider(), 0);
  EXPECT_EQ(rigParent(), nullptr);
  EXPECT_EQ(rig->transform().position(), Vec3(1, 2, 0));
}

TEST_F(PlatformCollider, SteppingOntoASecondPlatformMovesTheRigOverAndLeavingTheFirstKeepsIt) {
  a->onContactBegin(from(*player));
  b->onContactBegin(from(*player));
  EXPECT_EQ(rigParent(), &b->transform());
  a->onContactEnd(from(*player));
  EXPECT_EQ(rigParent(), &b->transform());
  b->onContactEnd(from(*player));
  EXPECT_EQ(rigParent(), nullptr);
}

TEST_F(PlatformCollider, ContactsOffThePlayerLayerAreIgnored) {
  SceneObject& crate = make("Crate");
  a->onContactBegin(from(crate));
  EXPECT_EQ(a->playerCollider(), 0);
  EXPECT_EQ(rigParent(), nullptr);
}

TEST_F(PlatformCollider, WithoutARegisteredPlayerTheContactIsCountedAndReported) {
  GameManager::instance->SetPlayer(nullptr);
  a->onContactBegin(from(*player));
  EXPECT_EQ(a->playerCollider(), 1);
  EXPECT_EQ(rigParent(), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Behaviour_VLM_PlatformCollider on 'A' needs a game manager with a registered "
                                            "player whose transform has a parent"));
}

// Through the physics: contacts begin only for an enabled platform but end for any, and the count
// only ever ends contacts it heard begin.
TEST_F(PlatformCollider, TheCountHoldsOnlyTheContactsItHeardBeginWhileEnabled) {
  SceneObject& carrier = make("Carrier");
  auto& left = carrier.addComponent<BoxCollider>();
  left.setSize({2, 1, 2});
  left.setCenter({-1, 0, 0});
  auto& right = carrier.addComponent<BoxCollider>();
  right.setSize({2, 1, 2});
  right.setCenter({1, 0, 0});
  auto& platform = carrier.addComponent<Behaviour_VLM_PlatformCollider>();
  make("Ground").transform().setPosition({30, 0, 0});
  rt->findObject("Ground")->addComponent<BoxCollider>().setSize({4, 1, 4});
  // The body is a plank across both halves, so it touches both colliders at once.
  player->addComponent<BoxCollider>().setSize({3, 0.4f, 1});
  player->addComponent<RigidBody>().setConstraints(AxisLocks::Rotation);
  auto landOn = [&](float x) {
    player->transform().setPosition({x, 0.75f, 0});
    player->getComponent<RigidBody>()->setVelocity({});
    steps(25);
  };

  platform.setEnabled(false);
  landOn(0);  // nobody heard these begin
  landOn(30);
  EXPECT_EQ(platform.playerCollider(), 0);
  EXPECT_EQ(rigParent(), nullptr);

  platform.setEnabled(true);
  landOn(0);
  EXPECT_EQ(platform.playerCollider(), 2);
  EXPECT_EQ(rigParent(), &carrier.transform());

  // Contacts it counted still end while it is disabled: the rig is not carried off.
  platform.setEnabled(false);
  landOn(30);
  EXPECT_EQ(platform.playerCollider(), 0);
  EXPECT_EQ(rigParent(), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qv::testing
