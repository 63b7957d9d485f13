// Zones that feed a progression while an object stands in them, found with
// the physics' own sphere query, and the paid zone that charges a coin a tick
// and switches itself off when the player cannot pay.
#include <gmock/gmock.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "progression/Behaviour_ProgressionTrigger.h"
#include "progression/Behaviour_ProgressionTriggerCoin.h"
#include "tests/progression/ProgressionFixture.h"

namespace qv::testing {
namespace {

using Type = LevelProgressAutoType;

class ProgressionZone : public ProgressionFixture {
 protected:
  SceneObject& visitor(Vec3 at) {
    SceneObject& o = make("Visitor");
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().setSize({1, 1, 1});
    rt->system<PhysicsWorld>();
    return o;
  }
  Behaviour_ProgressionTrigger& zone(Behaviour_Progression& p, bool paid, int& ticks) {
    SceneObject& o = scene().createAsleep("Zone");
    auto& z = o.addComponent<Behaviour_ProgressionTrigger>();
    z.configure(&p, 1, 0.1f, 0.01f);
    z.OnTick.addListener(counter(ticks));
    if (paid) o.addComponent<Behaviour_ProgressionTriggerCoin>();
    scene().wake(o);
    return z;
  }
};

TEST_F(ProgressionZone, ATickAddsAShareOfTheRequirementButAtLeastOnePoint) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {50, 5000}));
  SceneObject& v = visitor({0.5f, 0, 0});
  int ticks = 0;
  zone(p, false, ticks);
  advance(0.45);  // at once, then every 0.1 s
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(p.currentProgressInLevel(), 5) << "1 % of 50 is 0.5, raised to 1";

  p.AddProgress(int64_t(45));  // level 2 needs 5000: a tick is worth 50
  advance(0.1);
  EXPECT_EQ(p.currentProgressInLevel(), 50);

  v.transform().setPosition({5, 0, 0});
  advance(0.3);
  EXPECT_EQ(p.currentProgressInLevel(), 50) << "nobody in the zone";
}

TEST_F(ProgressionZone, APaidZoneChargesACoinATickAndSwitchesItselfOffWhenThePlayerCannotPay) {
  GameManager& gm = makeManager();
  frames(1);
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {1000}));
  visitor({0, 0, 0});
  int ticks = 0;
  Behaviour_ProgressionTrigger& z = zone(p, true, ticks);
  frames(1);
  EXPECT_FALSE(z.enabled()) << "no coins";
  advance(0.3);
  EXPECT_EQ(p.currentProgressInLevel(), 0);

  gm.AddCoins(3);
  EXPECT_TRUE(z.enabled());
  advance(1);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(p.currentProgressInLevel(), 30);
  EXPECT_FLOAT_EQ(gm.coins, 0);
  EXPECT_FALSE(z.enabled());
}

}  // namespace
}  // namespace qv::testing
