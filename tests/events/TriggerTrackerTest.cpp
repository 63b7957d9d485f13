// Which identified objects are inside which zones.
#include "core/Behaviour_ID.h"
#include "events/Behaviour_TriggerTracker.h"
#include "events/Behaviour_TriggerTrackerListener.h"
#include "events/Manager_TriggerTracker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/events/EventsFixture.h"

namespace qv::testing {
namespace {

// Feeds overlap begins and ends straight to a zone's tracker, so the tests choose the exact order
// of colliders without running physics. The fixture records the IDs that the tracker announces in
// entered and left. From there the tests look at the tracker's own set, at the static lookup from
// an ID to the trackers holding it, and at a listener component that filters announcements by text
// and passes them on to its hooks.
class TriggerTracker : public EventsFixture {
 protected:
  void SetUp() override {
    tracker = &zone("Zone");
    tracker->OnEnterTrigger.addListener(Delegate<void(std::string)>::lambda([this](std::string id) { entered.push_back(id); }));
    tracker->OnExitTrigger.addListener(Delegate<void(std::string)>::lambda([this](std::string id) { left.push_back(id); }));
  }
  Behaviour_TriggerTracker& zone(const std::string& name) { return make(name).addComponent<Behaviour_TriggerTracker>(); }
  SceneObject& identified(const std::string& name, const std::string& id) {
    SceneObject& o = make(name);
    o.addComponent<Behaviour_ID>().setID(id);
    o.addComponent<SphereCollider>();
    return o;
  }
  // The index is not checked; it must be below the number of colliders on the object.
  static Collider& colliderOf(SceneObject& o, int i = 0) { return *o.getComponents<Collider>()[size_t(i)]; }

  Behaviour_TriggerTracker* tracker = nullptr;
  std::vector<std::string> entered, left;
};

TEST_F(TriggerTracker, AnObjectWithTwoCollidersIsCountedOnceAndLeavesWithTheFirstEnd) {
  SceneObject& cart = identified("Cart", "cart-1");
  cart.addComponent<BoxCollider>();
  auto* id = cart.getComponent<Behaviour_ID>();
  tracker->onOverlapBegin(colliderOf(cart, 0));
  // The same object through its second collider: the ID is already in the set, so nothing is
  // announced again.
  tracker->onOverlapBegin(colliderOf(cart, 1));
  EXPECT_EQ(entered, std::vector<std::string>{"cart-1"});
  EXPECT_EQ(tracker->triggeredIDs().size(), 1u);
  EXPECT_TRUE(tracker->IsOnTrigger(id));
  // Either collider's end removes the object, even though collider 0 has not ended yet.
  tracker->onOverlapEnd(colliderOf(cart, 1));
  EXPECT_EQ(left, std::vector<std::string>{"cart-1"});
  EXPECT_FALSE(tracker->IsOnTrigger(id));
  // The ID is already gone, so this late end announces no second exit.
  tracker->onOverlapEnd(colliderOf(cart, 0));
  EXPECT_EQ(left.size(), 1u);
}

TEST_F(TriggerTracker, AnObjectWithoutAnIdPassesUnannounced) {
  SceneObject& rock = make("Rock");
  rock.addComponent<SphereCollider>();
  // The parent carries an ID but the collider sits on the child, and only the collider's own
  // object is searched.
  SceneObject& child = make("Child", &identified("Parent", "parent").transform());
  child.addComponent<SphereCollider>();  // the id of a parent does not count
  for (SceneObject* o : {&rock, &child}) {
    tracker->onOverlapBegin(colliderOf(*o));
    tracker->onOverlapEnd(colliderOf(*o));
  }
  EXPECT_TRUE(entered.empty());
  EXPECT_TRUE(left.empty());
}

TEST_F(TriggerTracker, TheRegistryListsTheEnabledTrackersHoldingAnId) {
  auto& second = zone("Second");
  auto& third = zone("Third");
  SceneObject& hero = identified("Hero", "hero");
  auto* id = hero.getComponent<Behaviour_ID>();
  for (auto* t : {tracker, &second, &third}) t->onOverlapBegin(colliderOf(hero));
  EXPECT_EQ(Manager_TriggerTracker::GetTriggerTrackersOnId(id),
            (std::vector<Behaviour_TriggerTracker*>{tracker, &second, &third}));
  // Disabling takes the tracker out of the lookup without emptying its set, which is why it can
  // come back below without a new overlap.
  second.setEnabled(false);
  EXPECT_TRUE(second.IsOnTrigger(id));  // it keeps its set while disabled
  EXPECT_EQ(Manager_TriggerTracker::GetTriggerTrackersOnId(id), (std::vector<Behaviour_TriggerTracker*>{tracker, &third}));
  second.setEnabled(true);
  // Enabling appends, so the order is now tracker, third, second.
  EXPECT_EQ(Manager_TriggerTracker::GetTriggerTrackersOnId(id).back(), &second);
  EXPECT_TRUE(Manager_TriggerTracker::GetTriggerTrackersOnId(nullptr).empty());
}

TEST_F(TriggerTracker, ListenersMatchTheWholeIdOrAnyIdContainingTheText) {
  struct Case {
    bool contains;
    const char* id;
    bool match;
  };
  // With contains set, the text may sit anywhere in the ID but case counts, so "BigEnemy" matches
  // and "enemy" doesn't. Without it, only the identical ID matches.
  const Case cases[] = {
      {true, "Enemy", true},   {true, "Enemy1", true},  {true, "BigEnemy", true}, {true, "enemy", false},
      {false, "Enemy", true},  {false, "Enemy1", false}, {false, "BigEnemy", false},
  };
  auto& listener = make("Listener").addComponent<Behaviour_TriggerTrackerListener>();
  listener.setRequiredID("Enemy");
  for (const Case& c : cases) {
    listener.setContains(c.contains);
    EXPECT_EQ(listener.Matches(c.id), c.match) << c.id << " contains=" << c.contains;
  }
}

TEST_F(TriggerTracker, AListenerTurnsAnnouncementsIntoHooksWhileEnabled) {
  // Kept asleep so that the text, the tracker and the OnEnter listener are set before the
  // component is first enabled.
  SceneObject& o = scene().createAsleep("Listener");
  auto& listener = o.addComponent<Behaviour_TriggerTrackerListener>();
  listener.setRequiredID("Enemy");
  listener.setContains(true);
  listener.setTriggerTracker(tracker);
  listen(listener.OnEnter);
  scene().wake(o);
  // Exits get a counter of their own, reached through an authored listener, so they can't be
  // mistaken for the entries counted by hits().
  Test_Counter& exits = make("Exits").addComponent<Test_Counter>();
  AuthoredListener l;
  l.target = &exits.object();
  l.operation = "Hit";
  listener.OnExit.addAuthored(l);

  SceneObject& enemy = identified("Enemy", "BigEnemy");
  SceneObject& friendly = identified("Friend", "friend");
  tracker->onOverlapBegin(colliderOf(enemy));
  // The tracker announces this ID too; the listener drops it because "friend" does not contain
  // "Enemy".
  tracker->onOverlapBegin(colliderOf(friendly));
  EXPECT_EQ(hits(), 1);
  tracker->onOverlapEnd(colliderOf(enemy));
  EXPECT_EQ(exits.hits, 1);

  listener.setEnabled(false);
  // The enemy left above, so the tracker sees a fresh entry; only the disabled listener keeps the
  // count at 1.
  tracker->onOverlapBegin(colliderOf(enemy));
  EXPECT_EQ(hits(), 1);
}

}  // namespace
}  // namespace qv::testing
