/*
 * Checks what a pickup does when collected: which balance it pays, whom it notifies, what it
 * stores and what becomes of its object. Pickups are configured by a helper and then triggered
 * either directly through Collect or through the overlap and contact callbacks, which tests call
 * by hand instead of running physics. The started GameManager receives the payment, so its
 * balances are the main thing compared; one test leaves it out on purpose.
 */
#include <gmock/gmock.h>

#include "economy/Behaviour_Collectable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/prefs/Prefs.h"
#include "tests/economy/EconomyFixture.h"

namespace qv::testing {
namespace {

class Collectable : public EconomyFixture {
 protected:
  Behaviour_Collectable& makePickup(CollectableType type, int amount, std::string tag, bool destroyAfter,
                                    bool disableAfter, bool save) {
    return makeConfigured<Behaviour_Collectable>("Pickup", [&](Behaviour_Collectable& c) {
      c.configure(type, amount, std::move(tag), destroyAfter, disableAfter, save);
    });
  }
  BoxCollider& toucher(const std::string& tag) {
    SceneObject& o = make("Toucher");
    // With an empty tag the object keeps the tag it was created with, which serves as the one that
    // does not match "Player".
    if (!tag.empty()) o.setTag(tag);
    return o.addComponent<BoxCollider>();
  }
  // Fills just the collider and its object, so one toucher can be passed to both the overlap and
  // the contact callback.
  static Contact contactWith(BoxCollider& other) {
    Contact c;
    c.collider = &other;
    c.object = &other.object();
    return c;
  }
};

TEST_F(Collectable, PaysTheNamedBalanceRaisesItsNotificationAndSavesOnlyCurrencies) {
  // Pointers to members let one loop body check three pairs of balance and notification on a fresh
  // manager each round.
  struct Case {
    CollectableType type;
    float GameManager::*balance;
    CallbackSlot<> GameManager::*notification;
    const char* savedKey;  // null: nothing is stored
  };
  for (const Case& c : {Case{CollectableType::Score, &GameManager::score, &GameManager::OnUpdateScore, nullptr},
                        Case{CollectableType::Coin, &GameManager::coins, &GameManager::OnUpdateCoins, "coins"},
                        Case{CollectableType::Gem, &GameManager::gems, &GameManager::OnUpdateGems, "gems"}}) {
    // Balances stored by the previous round would otherwise still be there for the new manager and
    // for the key checks below.
    Prefs::store().deleteAll();
    GameManager& gm = startManager();
    int notified = 0, collected = 0;
    (gm.*c.notification) += counter(notified);
    Behaviour_Collectable& p = makePickup(c.type, 5, "", false, false, true);
    p.OnCollect.addListener(counter(collected));
    p.Collect();
    EXPECT_FLOAT_EQ(gm.*c.balance, 5);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(collected, 1);
    if (c.savedKey) {
      EXPECT_FLOAT_EQ(Prefs::store().getFloat(c.savedKey), 5);
    }
    // The keys of the other balances must be absent: gems and score for Coin, and all three for
    // Score, which is not stored even though the pickup was made with save on.
    for (const char* key : {"coins", "gems", "score"})
      if (!c.savedKey || std::string(key) != c.savedKey) {
        EXPECT_FALSE(Prefs::store().hasKey(key)) << key;
      }
    rt->destroy(p.object());
    rt->destroy(gm.object());
    frames(1);
  }
}

TEST_F(Collectable, ATaggedPickupIgnoresOthersAndAnUntaggedOneTakesAnyTouch) {
  GameManager& gm = startManager();
  Behaviour_Collectable& tagged = makePickup(CollectableType::Coin, 1, "Player", false, false, false);
  BoxCollider& stranger = toucher("");
  BoxCollider& player = toucher("Player");
  tagged.onOverlapBegin(stranger);
  tagged.onContactBegin(contactWith(stranger));
  EXPECT_FLOAT_EQ(gm.coins, 0);
  // One coin for the overlap and one for the contact give 2, as neither of the after-collect flags
  // is set.
  tagged.onOverlapBegin(player);
  tagged.onContactBegin(contactWith(player));
  EXPECT_FLOAT_EQ(gm.coins, 2);  // stays and pays at every new touch

  Behaviour_Collectable& open = makePickup(CollectableType::Score, 3, "", false, false, false);
  open.onOverlapBegin(stranger);
  open.onContactBegin(contactWith(player));
  EXPECT_FLOAT_EQ(gm.score, 6);
}

TEST_F(Collectable, AfterCollectingThePickupGoesOrSwitchesOff) {
  GameManager& gm = startManager();
  // With both flags set destruction wins; the second pickup has just the disable flag and must
  // survive, inactive.
  Behaviour_Collectable& gone = makePickup(CollectableType::Coin, 1, "", true, true, false);
  Behaviour_Collectable& off = makePickup(CollectableType::Coin, 1, "", false, true, false);
  SceneObject& offObject = off.object();
  // Replaces the configured amount of 1, so the two pickups pay 1 + 4 = 5.
  off.SetAmount(4);
  gone.Collect();
  off.Collect();
  frames(1);
  EXPECT_EQ(rt->findObject("Pickup"), &offObject);  // only the destroyed one is gone
  EXPECT_FALSE(offObject.activeSelf());
  EXPECT_FLOAT_EQ(gm.coins, 5);
}

TEST_F(Collectable, WithoutAGameManagerNothingIsPaidAndTheErrorSaysWhy) {
  Behaviour_Collectable& p = makePickup(CollectableType::Coin, 1, "", true, false, false);
  int collected = 0;
  p.OnCollect.addListener(counter(collected));
  p.Collect();
  // The listener is not told either: without a payment the pickup does not count as collected.
  EXPECT_EQ(collected, 0);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Behaviour_Collectable on Pickup: there is no GameManager to pay into"));
}

}  // namespace
}  // namespace qv::testing
