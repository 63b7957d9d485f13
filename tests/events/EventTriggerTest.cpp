// The contact-to-action trigger: which contacts count, when the hooks are
// raised, and which hooks may fire at all.
#include "events/Behaviour_EventTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/events/EventsFixture.h"

namespace qv::testing {
namespace {

// Checks the trigger's filtering, delays and hooks mostly by calling its contact callbacks
// directly, so no physics step is needed and each call stands for one contact event. Authored
// listeners added through listen() all feed one shared counter, which hits() reads as a running
// total that is never reset within a test. The player carries a tag and layer 8, while the crate
// keeps its defaults and serves as the contact to ignore. The last test instead lets a falling
// body produce the contacts.
class EventTrigger : public EventsFixture {
 protected:
  void SetUp() override {
    trigger = &make("Zone").addComponent<Behaviour_EventTrigger>();
    player = &make("Player");
    player->setTag("Player");
    player->setLayer(8);
    playerCollider = &player->addComponent<SphereCollider>();
    crate = &make("Crate");
    crateCollider = &crate->addComponent<SphereCollider>();
  }
  // Fills in just the other object. Solid contacts pass a Contact, while overlaps pass the
  // Collider itself.
  Contact contactWith(SceneObject& o) {
    Contact c;
    c.object = &o;
    return c;
  }

  Behaviour_EventTrigger* trigger = nullptr;
  SceneObject *player = nullptr, *crate = nullptr;
  Collider *playerCollider = nullptr, *crateCollider = nullptr;
};

TEST_F(EventTrigger, ATaggedTriggerAnswersThePlayerOnlyOncePerEntryAndExit) {
  trigger->setTag("Player");
  listen(trigger->onTriggerEnter);
  // Exits get a counter of their own, because listen() would add them to the same total as the
  // entries.
  Test_Counter& exits = make("Exits").addComponent<Test_Counter>();
  AuthoredListener l;
  l.target = &exits.object();
  l.operation = "Hit";
  trigger->onTriggerExit.addAuthored(l);

  // The crate lacks the required tag, so neither its entry nor its exit may count.
  trigger->onOverlapBegin(*crateCollider);
  trigger->onOverlapEnd(*crateCollider);
  EXPECT_EQ(hits(), 0);
  trigger->onOverlapBegin(*playerCollider);
  EXPECT_EQ(hits(), 1);
  EXPECT_EQ(exits.hits, 0);
  trigger->onOverlapEnd(*playerCollider);
  EXPECT_EQ(hits(), 1);
  EXPECT_EQ(exits.hits, 1);
  EXPECT_EQ(trigger->Tag(), "Player");
}

TEST_F(EventTrigger, ALayerMaskWithoutThePlayersLayerSilencesEvenAMatchingTag) {
  trigger->setTag("Player");
  // Sets every bit except bit 8, the player's layer. The tag still matches, so the silence of both
  // the overlap and the solid contact comes from the mask alone.
  trigger->setLayers(~int32_t(1u << 8));
  listen(trigger->onTriggerEnter);
  trigger->onOverlapBegin(*playerCollider);
  trigger->onContactBegin(contactWith(*player));
  EXPECT_EQ(hits(), 0);
  // Now bit 8 is the single bit set, and the same contact passes both filters.
  trigger->setLayers(int32_t(1u << 8));
  trigger->onContactBegin(contactWith(*player));
  EXPECT_EQ(hits(), 1);
}

TEST_F(EventTrigger, AHookWithOnlyListenersFromCodeStaysSilent) {
  int fromCode = 0;
  trigger->onTriggerEnter.addListener(Delegate<void()>::lambda([&] { ++fromCode; }));
  trigger->onOverlapBegin(*playerCollider);
  EXPECT_EQ(fromCode, 0);
  // Adding the authored listener opens the hook for later contacts only. The earlier overlap isn't
  // replayed, so fromCode ends at 1 after two overlaps.
  listen(trigger->onTriggerEnter);
  trigger->onOverlapBegin(*playerCollider);
  EXPECT_EQ(hits(), 1);
  EXPECT_EQ(fromCode, 1);  // once the hook has an authored listener, every listener hears it
}

TEST_F(EventTrigger, ADelayedHookFiresLaterEvenAfterTheContactEnded) {
  trigger->setDelay(0.5f);
  listen(trigger->onTriggerEnter);
  trigger->onOverlapBegin(*playerCollider);
  trigger->onOverlapEnd(*playerCollider);
  // At 0.45 s the 0.5 s delay is still running; the next 0.1 s carries it past, to 0.55 s. The
  // overlap's end, which came at once, doesn't cancel the pending raise.
  advance(0.45);
  EXPECT_EQ(hits(), 0);
  advance(0.1);
  EXPECT_EQ(hits(), 1);
}

TEST_F(EventTrigger, DelayedHooksAreDroppedWhenTheTriggerIsDeactivated) {
  trigger->setDelay(0.5f);
  listen(trigger->onTriggerStay);
  trigger->onOverlapStay(*playerCollider);
  trigger->onOverlapStay(*playerCollider);  // every callback starts its own delayed raise
  advance(0.6);
  EXPECT_EQ(hits(), 2);
  // This third raise is still pending when the object goes inactive. Reactivating doesn't revive
  // it, so the total stays at 2 even after 0.6 s.
  trigger->onOverlapStay(*playerCollider);
  trigger->object().setActive(false);
  trigger->object().setActive(true);
  advance(0.6);
  EXPECT_EQ(hits(), 2);
}

TEST_F(EventTrigger, GlobalLoadModeSchedulesItsEmptyOperation) {
  // Created asleep because globalMode has to be set before the component wakes. The scheduled call
  // is pending after one frame and gone within a further 0.2 s.
  SceneObject& o = scene().createAsleep("Global");
  auto& t = o.addComponent<Behaviour_EventTrigger>();
  t.globalMode = GlobalMode::Load;
  scene().wake(o);
  frames(1);
  EXPECT_TRUE(t.isCalling("LoadGlobalEvent"));
  advance(0.2);
  EXPECT_FALSE(t.isCalling("LoadGlobalEvent"));
}

// One component hears a solid floor and a trigger volume on its object alike.
TEST_F(EventTrigger, SolidContactsAndTriggerOverlapsReportThroughTheSameHooks) {
  const float step = rt->time().physicsStep;
  SceneObject& zone = make("Pad");
  zone.transform().setPosition({0, 0, 0});
  zone.addComponent<BoxCollider>().setSize({4, 1, 4});  // solid floor, top at 0.5
  auto& volume = zone.addComponent<BoxCollider>();
  volume.setSize({4, 1, 4});
  // Raises the volume to span y 1.5 to 2.5, clear of the floor's top at 0.5. The ball, of radius
  // 0.3, falls from 4, touches the volume with its centre at 2.8 and the floor at 0.8, giving two
  // separate entries.
  volume.setCenter({0, 2, 0});
  volume.setTrigger(true);
  auto& both = zone.addComponent<Behaviour_EventTrigger>();
  listen(both.onTriggerEnter);
  SceneObject& ball = make("Ball");
  ball.transform().setPosition({0, 4, 0});
  ball.addComponent<SphereCollider>().setRadius(0.3f);
  ball.addComponent<RigidBody>();
  advance(2.0, step);
  EXPECT_EQ(hits(), 2);  // into the volume, then onto the floor
}

}  // namespace
}  // namespace qv::testing
