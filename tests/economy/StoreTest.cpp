// The store's rules on working items: prices, the two buy modes, the three use
// modes, the rewarded purchase with and without an ad adapter, and the stored
// JSON entry of each item.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "platform/prefs/Prefs.h"
#include "services/QorvaAds.h"
#include "services/QorvaAnalytics.h"
#include "tests/economy/StoreFixture.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

// An item's entry is stored under its id and its section's id joined by an underscore: "red" in
// "hammers" becomes red_hammers.
class Store : public StoreFixture {};

TEST_F(Store, ACoinItemIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
  for (float coins : {100.0f, 99.0f}) {
    // The first round stores a balance of 0 and an entry for red, neither of which may reach the
    // round with 99 coins.
    Prefs::store().deleteAll();
    GameManager& gm = managerWith(coins);
    Manager_Store& store = makeStore({section("Hammers", "hammers", BuyMode::NonConsumable, UseMode::Switch,
                                              {item("Red", "red", 100)})});
    int bought = 0, failed = 0;
    store.OnBuyItemEvents += counter(bought);
    store.OnFailBuyItemEvents += counter(failed);
    std::vector<std::string> events;
    QorvaAnalytics::OnRegisterEvent += Delegate<void(std::string)>::lambda([&](std::string e) { events.push_back(e); });

    store.BuyItem(store.GetItem("red"));

    if (coins == 100) {
      EXPECT_FLOAT_EQ(gm.coins, 0);
      // The fallback of -1 tells a stored zero from a balance that was never written.
      EXPECT_FLOAT_EQ(Prefs::store().getFloat("coins", -1), 0);
      EXPECT_FLOAT_EQ(store.GetItem("red")->quantity, 1);
      EXPECT_EQ(bought, 1);
      EXPECT_THAT(events, ElementsAre("PurchaseItem:red"));
    } else {
      EXPECT_FLOAT_EQ(gm.coins, 99);
      EXPECT_FLOAT_EQ(store.GetItem("red")->quantity, 0);
      EXPECT_EQ(failed, 1);
      EXPECT_TRUE(log.contains(LogLevel::Warning, "Item Red is too expensive."));
      EXPECT_TRUE(events.empty());
      // A refused purchase writes no entry, and neither does merely making the store.
      EXPECT_FALSE(Prefs::store().hasKey("red_hammers"));
    }
    // The event is static and outlives the round, while its listener refers to the local list of
    // events; it has to be cleared before that list goes.
    QorvaAnalytics::OnRegisterEvent.clear();
    rt->destroy(store.object());
    rt->destroy(gm.object());
    frames(1);
  }
}

TEST_F(Store, ASecondPurchaseIsRefusedWhenNonConsumableAndCountsWhenConsumable) {
  GameManager& gm = managerWith(0, 10);
  Manager_Store& store = makeStore(
      {section("Skins", "skins", BuyMode::NonConsumable, UseMode::Switch, {item("Cap", "cap", 2, Currencies::Gems)}),
       section("Boosts", "boosts", BuyMode::Consumable, UseMode::Consume, {item("Bolt", "bolt", 2, Currencies::Gems)})});
  int failed = 0;
  store.OnFailBuyItemEvents += counter(failed);
  // Both items cost 2 gems and are tried twice. Cap is paid once and bolt twice, so 10 - 2 - 4
  // leaves 4 gems and one failure.
  for (int i = 0; i < 2; ++i) {
    store.BuyItem(store.GetItem("cap"));
    store.BuyItem(store.GetItem("bolt"));
  }
  EXPECT_FLOAT_EQ(store.GetItem("cap")->quantity, 1);
  EXPECT_FLOAT_EQ(store.GetItem("bolt")->quantity, 2);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Item Cap is non-consumable (can only have 1)."));
  EXPECT_FLOAT_EQ(gm.gems, 4);
}

// The refusal applies to a quantity of zero, not to everything below one: bolt at 0 is refused,
// while fog at -1 is consumed down to -2. A refused use raises the same failure event as a refused
// purchase.
TEST_F(Store, UseNeedsAUnitButANegativeQuantityDoesNotBlockIt) {
  managerWith(0);
  Manager_Store& store = makeStore({section("Boosts", "boosts", BuyMode::Consumable, UseMode::Consume,
                                              {item("Bolt", "bolt", 1), item("Fog", "fog", 1)})});
  int failed = 0, used = 0;
  store.OnFailBuyItemEvents += counter(failed);
  store.GetItem("bolt")->OnUse += counter(used);
  store.GetItem("fog")->quantity = -1;

  store.UseItem(store.GetItem("bolt"));
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(used, 0);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Cannot use item Bolt, you have none of them."));

  // The log message gives the quantity before the use, 3, while the item is left with 2.
  store.GetItem("bolt")->quantity = 3;
  store.UseItem(store.GetItem("bolt"));
  store.UseItem(store.GetItem("fog"));
  EXPECT_EQ(used, 1);
  EXPECT_FLOAT_EQ(store.GetItem("bolt")->quantity, 2);
  EXPECT_FLOAT_EQ(store.GetItem("fog")->quantity, -2);
  EXPECT_TRUE(log.contains(LogLevel::Info, "Consumed 1 of 3 Bolt"));
}

TEST_F(Store, SwitchingStopsEverySiblingTheChosenOneIncludedBeforeItsUse) {
  managerWith(0);
  Manager_Store& store = makeStore({section("Skins", "skins", BuyMode::NonConsumable, UseMode::Switch,
                                              {item("Red", "red", 0), item("Blue", "blue", 0), item("Gold", "gold", 0)})});
  std::vector<std::string> calls;
  for (const char* id : {"red", "blue", "gold"}) {
    auto it = store.GetItem(id);
    // Each item needs a unit, because using one that is not owned would be refused.
    it->quantity = 1;
    // The id is captured by value, since the loop variable changes with every round, and the
    // shared list keeps the order of calls across items.
    it->OnStopUsing += Delegate<void()>::lambda([&calls, id] { calls.push_back(std::string("stop ") + id); });
    it->OnUse += Delegate<void()>::lambda([&calls, id] { calls.push_back(std::string("use ") + id); });
  }
  std::vector<std::string> usedIds;
  store.OnItemUsed += Delegate<void(std::string)>::lambda([&](std::string id) { usedIds.push_back(id); });
  store.GetItem("red")->isSelected = true;

  store.UseItem(store.GetItem("blue"));

  // All stops come before the single use, and they go to items that were not selected too. A
  // listener that switches something off on stop therefore cannot undo what the chosen item's use
  // switches on.
  EXPECT_THAT(calls, ElementsAre("stop red", "stop blue", "stop gold", "use blue"));
  EXPECT_FALSE(store.GetItem("red")->isSelected);
  EXPECT_TRUE(store.GetItem("blue")->isSelected);
  EXPECT_THAT(usedIds, ElementsAre("blue"));
  EXPECT_TRUE(log.contains(LogLevel::Info, "Swtiched to Blue"));
}

TEST_F(Store, ARewardedItemIsLockedWhileItsAdvertisementRunsAndUnlockedByEitherOutcome) {
  managerWith(0);
  Manager_Store& store = makeStore({section("Boosts", "boosts", BuyMode::Consumable, UseMode::Consume,
                                              {item("Bolt", "bolt", 0, Currencies::Rewarded)})});
  int shown = 0, failed = 0;
  QorvaAds::registerReset();
  // The handler only counts, so the advertisement stays open until the test raises one of the two
  // outcome events itself.
  QorvaAds::ShowRewarded = Delegate<void()>::lambda([&] { ++shown; });
  store.OnFailBuyItemEvents += counter(failed);
  auto bolt = store.GetItem("bolt");

  store.BuyItem(bolt);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(bolt->isUnlock);
  // The locked item is refused before a second advertisement is asked for: the count of shown ones
  // stays at 1 and the failure count rises.
  store.BuyItem(bolt);  // a second tap while the advertisement runs
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Item Bolt is locked to buy."));

  QorvaAds::OnEarnRewarded.raise();
  EXPECT_TRUE(bolt->isUnlock);
  EXPECT_FLOAT_EQ(bolt->quantity, 1);
  // Both outcome events must lose their listeners after either outcome. A listener left behind
  // would act again at the end of a later advertisement and could grant a unit twice.
  EXPECT_TRUE(QorvaAds::OnEarnRewarded.empty());
  EXPECT_TRUE(QorvaAds::OnFailRewarded.empty());
  // The stored entry must already be unlocked; a lock kept there would still hold the item in the
  // next run.
  auto stored = nlohmann::json::parse(Prefs::store().getString("bolt_boosts"));
  EXPECT_EQ(stored["isUnlock"], true);
  EXPECT_EQ(stored["quantity"], 1);

  store.BuyItem(bolt);
  // The failure adds no unit and raises the count from 1 to 2, and again the item ends unlocked
  // both in memory and in its entry.
  QorvaAds::OnFailRewarded.raise();
  EXPECT_TRUE(bolt->isUnlock);
  EXPECT_FLOAT_EQ(bolt->quantity, 1);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(nlohmann::json::parse(Prefs::store().getString("bolt_boosts"))["isUnlock"], true);
}

TEST_F(Store, WithoutAnAdAdapterARewardedItemIsGrantedAfterOneSecond) {
  managerWith(0);
  Manager_Store& store = makeStore({section("Boosts", "boosts", BuyMode::Consumable, UseMode::Consume,
                                              {item("Bolt", "bolt", 0, Currencies::Rewarded)})});
  auto bolt = store.GetItem("bolt");
  store.BuyItem(bolt);
  // The two steps stand on either side of the one-second wait: nothing is granted at 0.9, and the
  // unit is there at 1.05. The item stays locked in between, as it does with a real advertisement.
  advance(0.9);
  EXPECT_FLOAT_EQ(bolt->quantity, 0);
  EXPECT_FALSE(bolt->isUnlock);
  advance(0.15);
  EXPECT_FLOAT_EQ(bolt->quantity, 1);
  EXPECT_TRUE(bolt->isUnlock);
  EXPECT_TRUE(log.contains(LogLevel::Warning,
                           "No rewarded action set (possible missing ad implementation), calling success"));
}

TEST_F(Store, AFreePurchaseLeavesEveryBalanceWhereItWas) {
  GameManager& gm = managerWith(7, 3);
  Manager_Store& store = makeStore({section("Mixed", "mixed", BuyMode::Consumable, UseMode::Consume,
                                              {item("Coin", "c", 50), item("Gem", "g", 5, Currencies::Gems),
                                               item("Ad", "a", 9, Currencies::Rewarded)})});
  // The coin and gem prices of 50 and 5 are above the balances of 7 and 3, so a price check would
  // refuse these purchases.
  for (const char* id : {"c", "g", "a"}) {
    // A copy is passed in, so the store has to find its own working item from it; the quantity is
    // then read from that item and not from the argument.
    Data_StoreItem authored = *store.GetItem(id);
    store.BuyItemFree(authored);
    EXPECT_FLOAT_EQ(store.GetItem(id)->quantity, 1) << id;
  }
  EXPECT_FLOAT_EQ(gm.coins, 7);
  EXPECT_FLOAT_EQ(gm.gems, 3);
}

TEST_F(Store, AnIdInTwoSectionsHasTwoKeysAndTheLookupFindsTheEarlierSection) {
  managerWith(0);
  // Both items have the id "red" and differ in name and section, which is what the two lookups
  // below tell apart.
  auto hats = section("Hats", "hats", BuyMode::NonConsumable, UseMode::MultiSelect, {item("Red hat", "red", 0)});
  auto hammers = section("Hammers", "hammers", BuyMode::NonConsumable, UseMode::Switch, {item("Red", "red", 0)});
  Manager_Store& store = makeStore({hats, hammers});
  // Name and section name together reach the hammer, which the id alone would not, because hats
  // come first.
  store.BuyItem(store.GetItem("Red", "Hammers"));
  EXPECT_EQ(store.GetItem("red")->_name, "Red hat");
  // The hat was not bought, yet it has an entry with quantity 0: a purchase stores more than the
  // item it was made for.
  auto hat = nlohmann::json::parse(Prefs::store().getString("red_hats"));
  auto hammer = nlohmann::json::parse(Prefs::store().getString("red_hammers"));
  EXPECT_EQ(hat["quantity"], 0);
  EXPECT_EQ(hammer["quantity"], 1);
  EXPECT_EQ(hammer["_name"], "Red");
  // The authored assets never see the run's state.
  EXPECT_FLOAT_EQ(hammers->items[0]->quantity, 0);
}

TEST_F(Store, ClearedEntriesAreGoneButTheRunKeepsItsState) {
  managerWith(0);
  Manager_Store& store =
      makeStore({section("Skins", "skins", BuyMode::NonConsumable, UseMode::Switch, {item("Red", "red", 0)})});
  store.BuyItem(store.GetItem("red"));
  ASSERT_TRUE(Prefs::store().hasKey("red_skins"));
  // Erases the stored entries only. The working item keeps its unit, so the purchase stays valid
  // for as long as this store lives.
  store.ClearItensSaveState();
  EXPECT_FALSE(Prefs::store().hasKey("red_skins"));
  EXPECT_FLOAT_EQ(store.GetItem("red")->quantity, 1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Erasing save data of Skins"));
}

// A stored entry that cannot be read leaves that item as authored; the others load.
TEST_F(Store, AnUnreadableEntryKeepsItsItemAsAuthoredAndTheOthersLoad) {
  // `stored` is the text put under cap's key, and `loads` tells whether the store should accept
  // it.
  struct Case {
    const char* stored;
    bool loads;
  };
  // The refused entries are text that is not JSON, an array in place of an object, a string for a
  // number, a number for a boolean, and 1e300, which is valid JSON but beyond the range of a
  // float. The last case is a good entry with just one member.
  for (const Case& c : {Case{"not json {", false}, Case{"[1, 2]", false}, Case{R"({"quantity": "2"})", false},
                        Case{R"({"isUnlock": 1})", false}, Case{R"({"quantity": 1e300})", false},
                        Case{R"({"quantity": 2})", true}}) {
    Prefs::store().deleteAll();
    Prefs::store().setString("cap_skins", c.stored);
    // A good neighbour in the same section shows in each round that one bad entry does not stop
    // the loading of the rest.
    Prefs::store().setString("bolt_skins", R"({"isUnlock": true, "isSelected": false, "quantity": 4})");
    // The number of warnings is checked per round, so those of earlier rounds must not be counted.
    log.clear();
    auto cap = item("Cap", "cap", 0);
    // The authored values, locked with 7 units, differ from what a loaded entry gives, unlocked
    // with 2, so the checks can tell which source was used.
    cap->isUnlock = false;
    cap->quantity = 7;
    Manager_Store& store = makeStore(
        {section("Skins", "skins", BuyMode::Consumable, UseMode::Consume, {cap, item("Bolt", "bolt", 0)})});
    auto loaded = store.GetItem("cap");
    if (c.loads) {
      // Members the entry leaves out take the record defaults.
      EXPECT_TRUE(loaded->isUnlock) << c.stored;
      EXPECT_FLOAT_EQ(loaded->quantity, 2) << c.stored;
    } else {
      EXPECT_FALSE(loaded->isUnlock) << c.stored;
      EXPECT_FLOAT_EQ(loaded->quantity, 7) << c.stored;
      // Exactly one warning: cap is reported once and bolt not at all.
      EXPECT_EQ(log.count(LogLevel::Warning), 1) << c.stored;
    }
    EXPECT_FLOAT_EQ(store.GetItem("bolt")->quantity, 4) << c.stored;
    rt->destroy(store.object());
    frames(1);
  }
}

// A stored selection is announced at the end of the first frame without changing it:
// a Switch item goes through its use, a MultiSelect item stays on, a Consume item keeps its units.
TEST_F(Store, AStoredSelectionIsAppliedOnStartWithoutFlippingOrSpending) {
  // The entries are written before the store is made, as it reads them while being set up.
  Prefs::store().setString("red_skins", R"({"isSelected": true, "quantity": 1})");
  Prefs::store().setString("hat_hats", R"({"isSelected": true, "quantity": 1})");
  Prefs::store().setString("bolt_boosts", R"({"isSelected": true, "quantity": 2})");
  managerWith(0);
  Manager_Store& store = makeStore(
      {section("Skins", "skins", BuyMode::NonConsumable, UseMode::Switch, {item("Red", "red", 0), item("Blue", "blue", 0)}),
       section("Hats", "hats", BuyMode::NonConsumable, UseMode::MultiSelect, {item("Hat", "hat", 0)}),
       section("Boosts", "boosts", BuyMode::Consumable, UseMode::Consume, {item("Bolt", "bolt", 0)})});
  std::vector<std::string> used;
  // The listeners are attached before the first frame runs, in time for the announcement of the
  // stored selections.
  for (const char* id : {"red", "hat", "bolt"})
    store.GetItem(id)->OnUse += Delegate<void()>::lambda([&used, id] { used.push_back(id); });
  EXPECT_TRUE(used.empty());
  frames(1);
  // Announcements follow the order of the sections. Bolt is missing because using a Consume item
  // would spend a unit, and its 2 units are still there afterwards.
  EXPECT_THAT(used, ElementsAre("red", "hat"));
  EXPECT_TRUE(store.GetItem("red")->isSelected);
  EXPECT_TRUE(store.GetItem("hat")->isSelected);
  EXPECT_FLOAT_EQ(store.GetItem("bolt")->quantity, 2);
  EXPECT_FLOAT_EQ(store.GetItem("red")->quantity, 1);
}

TEST_F(Store, ALaterStoreRemovesItselfUnlessItReplacesTheRegisteredOne) {
  managerWith(0);
  Manager_Store& first = makeStore({});
  Manager_Store& second = makeStore({});
  // The extra store is gone after this frame, so its reference must not be used from here on.
  frames(1);
  EXPECT_EQ(Manager_Store::instance.get(), &first);
  EXPECT_EQ(rt->findComponent<Manager_Store>(true), &first);
  (void)second;
  // With these persistence settings the newcomer takes over instead of giving way: it becomes the
  // registered instance, and after a frame it is the only store left.
  Manager_Store& third = makeConfigured<Manager_Store>("Store3", [](Manager_Store& s) { s.setPersistence(true, true); });
  frames(1);
  EXPECT_EQ(Manager_Store::instance.get(), &third);
  EXPECT_EQ(rt->findComponents<Manager_Store>().size(), 1u);
}

}  // namespace
}  // namespace qv::testing
