// The physics tells a disabled component, or one on an inactive object, that
// a contact ended, but never that one began. The tracker keeps its set as it
// was while it is off, and the event trigger raises nothing while it is off.
// Everything here moves through the physics' own contact delivery.
#include "core/Behaviour_ID.h"
#include "events/Behaviour_EventTrigger.h"
#include "events/Behaviour_TriggerTracker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/events/EventsFixture.h"

namespace qv::testing {
namespace {

const Vec3 kInside{0, 0, 0}, kOutside{10, 0, 0};

class ContactsWhileOff : public EventsFixture {
 protected:
  SceneObject& zone(const std::string& name) {
    SceneObject& o = make(name);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({4, 4, 4});
    box.setTrigger(true);
    return o;
  }
  // A floating body with an id, placed by its transform.
  SceneObject& visitor(const std::string& id, Vec3 at) {
    SceneObject& o = make(id);
    o.transform().setPosition(at);
    o.addComponent<Behaviour_ID>().setID(id);
    o.addComponent<SphereCollider>().setRadius(0.3f);
    o.addComponent<RigidBody>().setUseGravity(false);
    return o;
  }
  void moveTo(SceneObject& o, Vec3 at) {
    o.transform().setPosition(at);
    steps(3);
  }
  void steps(int n) { frames(n, rt->time().physicsStep); }
};

TEST_F(ContactsWhileOff, ATrackerKeepsItsSetWhileItsObjectIsInactive) {
  SceneObject& area = zone("Zone");
  auto& tracker = area.addComponent<Behaviour_TriggerTracker>();
  std::vector<std::string> said;
  tracker.OnEnterTrigger.addListener(Delegate<void(std::string)>::lambda([&](std::string id) { said.push_back("enter " + id); }));
  tracker.OnExitTrigger.addListener(Delegate<void(std::string)>::lambda([&](std::string id) { said.push_back("exit " + id); }));
  SceneObject& hero = visitor("hero", kInside);
  steps(3);
  ASSERT_EQ(said, std::vector<std::string>{"enter hero"});

  area.setActive(false);
  steps(3);
  area.setActive(true);
  steps(3);
  EXPECT_EQ(said, std::vector<std::string>{"enter hero"}) << "neither gone nor back again";
  EXPECT_TRUE(tracker.IsOnTrigger(hero.getComponent<Behaviour_ID>()));

  moveTo(hero, kOutside);
  EXPECT_EQ(said, (std::vector<std::string>{"enter hero", "exit hero"}));
}

TEST_F(ContactsWhileOff, ADisabledTrackerNeitherLetsAnyoneGoNorTakesAnyoneIn) {
  SceneObject& area = zone("Zone");
  auto& tracker = area.addComponent<Behaviour_TriggerTracker>();
  std::vector<std::string> said;
  tracker.OnEnterTrigger.addListener(Delegate<void(std::string)>::lambda([&](std::string id) { said.push_back("enter " + id); }));
  tracker.OnExitTrigger.addListener(Delegate<void(std::string)>::lambda([&](std::string id) { said.push_back("exit " + id); }));
  SceneObject& hero = visitor("hero", kInside);
  SceneObject& ally = visitor("ally", kOutside);
  steps(3);

  tracker.setEnabled(false);
  moveTo(hero, kOutside);
  moveTo(ally, kInside);
  EXPECT_EQ(said, std::vector<std::string>{"enter hero"});
  EXPECT_TRUE(tracker.IsOnTrigger(hero.getComponent<Behaviour_ID>()));
  EXPECT_FALSE(tracker.IsOnTrigger(ally.getComponent<Behaviour_ID>()));

  tracker.setEnabled(true);
  moveTo(hero, kInside);  // already in the set
  moveTo(hero, kOutside);
  moveTo(ally, kOutside);  // never taken in
  EXPECT_EQ(said, (std::vector<std::string>{"enter hero", "exit hero"}));
}

TEST_F(ContactsWhileOff, AnEventTriggerRaisesNoExitWhileItIsOff) {
  SceneObject& area = zone("Zone");
  auto& trigger = area.addComponent<Behaviour_EventTrigger>();
  listen(trigger.onTriggerExit);
  SceneObject& hero = visitor("hero", kInside);
  steps(3);

  area.setActive(false);  // ends the overlap: the trigger's own object went
  steps(2);
  area.setActive(true);
  steps(3);
  EXPECT_EQ(hits(), 0);

  trigger.setEnabled(false);
  moveTo(hero, kOutside);
  EXPECT_EQ(hits(), 0);

  trigger.setEnabled(true);
  moveTo(hero, kInside);
  hero.setActive(false);  // the visitor went: a real exit
  EXPECT_EQ(hits(), 1);
}

}  // namespace
}  // namespace qv::testing
