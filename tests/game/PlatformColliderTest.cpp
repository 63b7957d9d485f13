// Platforms carrying the player rig: contacts counted per collider, the rig
// handed from one platform to the next, and detached only by the platform
// that holds it.
#include "core/Behaviour_PlayerReference.h"
#include "core/GameManager.h"
#include "game/Behaviour_VLM_PlatformCollider.h"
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

}  // namespace
}  // namespace qv::testing
