// The store's cards, buttons, item events and failure pop-up as the fixture
// project authors them (tests/fixtures/store, scene Cards): the store makes a
// card per item from its section's template, and buttons are clicked.
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "economy/Behaviour_StoreItemEvent.h"
#include "economy/Manager_Store.h"
#include "economy/View_StoreItem.h"
#include "economy/View_StoreItemButton.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneApi.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/economy/EconomyFixture.h"

namespace qv::testing {
namespace {

// Drives a loaded store scene through its own buttons and reads the result back from object
// visibility, texts, sprites and store state. Each test calls load() first, and anything the store
// must find saved goes into Prefs before that call. Frames then run before the cards are read or
// clicked. Objects are looked up by full scene path at every use, so the helpers keep no
// references between steps.
class StoreCards : public EconomyFixture {
 protected:
  StoreCards() { registerUiComponents(registry); }

  // The balance is saved before the scene opens, so the scene starts with it: load(99) leaves the
  // player one coin short of a price of 100.
  void load(float coins) {
    Prefs::store().setFloat("coins", coins);
    manager = openScenes(*rt, ProjectFiles::open(std::string(QORVA_FIXTURES "/store")), registry);
    manager->load("Cards");
  }
  // Finds inactive objects too, which the checks for hidden parts rely on. A wrong path throws
  // with its name, so a missing object can't pass for a hidden one.
  SceneObject& at(const std::string& path) {
    SceneObject* o = rt->findObject(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Builds the path from the item's name: "Blue" gives "Canvas/Skins/Row/Blue Item View". Cards
  // outside the Skins row need the second argument.
  View_StoreItem& card(const std::string& item, const std::string& row = "Skins") {
    return *at("Canvas/" + row + "/Row/" + item + " Item View").getComponent<View_StoreItem>();
  }
  void click(const std::string& path) { at(path).getComponent<UiButton>()->click(); }
  // Tests the whole parent chain, so a part that is itself active still counts as hidden under an
  // inactive parent.
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
  std::string text(const std::string& path) { return at(path).getComponent<UiText>()->text(); }

  OpenScenes manager;
};

TEST_F(StoreCards, ASkinCardGoesFromLockedToBuyableToOwnedToInUse) {
  load(99);
  frames(2);
  const std::string blue = "Canvas/Skins/Row/Blue Item View";
  EXPECT_EQ(card("Blue").viewMode(), View_StoreItem::ViewMode::Lock);
  EXPECT_TRUE(shown(blue + "/Lock"));
  EXPECT_EQ(text(blue + "/Lock/Price"), "100");
  EXPECT_EQ(at(blue + "/Picture").getComponent<UiImage>()->sprite, "sprites/hammer_blue.png");
  EXPECT_EQ(at(blue + "/Buy/Icon").getComponent<UiImage>()->sprite, "sprites/coin.png");

  // 99 + 1 reaches the price of 100 exactly, so a balance equal to the price must be enough. The
  // card is refreshed explicitly before its mode is read.
  GameManager::instance->AddCoins(1);
  card("Blue").UpdateView();
  EXPECT_EQ(card("Blue").viewMode(), View_StoreItem::ViewMode::Buyable);
  EXPECT_TRUE(shown(blue + "/Buy"));
  EXPECT_FALSE(shown(blue + "/Lock"));

  // The purchase takes all 100 coins, yet the card moves on to Selectable: owning a skin doesn't
  // put it in use, which takes the second click.
  click(blue + "/Buy");
  EXPECT_FLOAT_EQ(GameManager::instance->coins, 0);
  EXPECT_EQ(card("Blue").viewMode(), View_StoreItem::ViewMode::Selectable);
  EXPECT_TRUE(shown(blue + "/Use"));

  click(blue + "/Use");
  advance(0.15);  // the section's other cards refresh 0.1 s after a switch
  EXPECT_EQ(card("Blue").viewMode(), View_StoreItem::ViewMode::Select);
  EXPECT_EQ(card("Red").viewMode(), View_StoreItem::ViewMode::Selectable);
  EXPECT_TRUE(shown(blue + "/InUse"));
  EXPECT_TRUE(shown("Canvas/Preview/Blue"));
  EXPECT_FALSE(shown("Canvas/Preview/Red"));
}

// With a balance of 0, the rewarded card's price text is a word instead of a number. Only texts
// and sprites are read here, not which of the card's states is showing.
TEST_F(StoreCards, ARewardedCardSaysClaimWithTheRewardedPicture) {
  load(0);
  frames(2);
  const std::string speed = "Canvas/Boosts/Row/Speed Item View";
  EXPECT_EQ(text(speed + "/Buy/Price"), "Claim");
  EXPECT_EQ(at(speed + "/Buy/Icon").getComponent<UiImage>()->sprite, "sprites/ad.png");
  EXPECT_EQ(at("Canvas/Boosts/Row/Shield Item View/Lock/Icon").getComponent<UiImage>()->sprite, "sprites/gem.png");
}

TEST_F(StoreCards, TheFailurePopUpHidesOnItsFirstFrameAndShowsOnARefusal) {
  load(10);
  frames(2);
  EXPECT_FALSE(shown("Canvas/FailPopup"));
  // The Lock part is a button as well, and clicking it with 10 coins is refused. No frame runs
  // between the click and the check, so the pop-up has to appear within the click itself.
  click("Canvas/Skins/Row/Gold Item View/Lock");
  EXPECT_TRUE(shown("Canvas/FailPopup"));
  click("Canvas/FailPopup/Panel/Close");
  EXPECT_FALSE(shown("Canvas/FailPopup"));
}

// A skin chosen in an earlier run takes effect on the first frame: the item event
// raises OnUse at once, and again when the store re-applies the selection.
TEST_F(StoreCards, ASkinSelectedInAnEarlierRunIsAppliedOnTheFirstFrame) {
  Prefs::store().setString("blue_hammers", R"({"isSelected": true, "quantity": 1})");
  Prefs::store().setString("red_hammers", R"({"isSelected": false, "quantity": 1})");
  load(0);
  int used = 0;
  // Attached after the scene is loaded but before its first frame; a listener added any later
  // would miss the raises being counted.
  at("SkinEffects/Blue").getComponent<Behaviour_StoreItemEvent>()->OnUse.addListener(counter(used));
  frames(1);
  EXPECT_EQ(used, 2);
  EXPECT_TRUE(shown("Canvas/Preview/Blue"));
  EXPECT_FALSE(shown("Canvas/Preview/Red"));
  EXPECT_EQ(text("Canvas/Preview/LastUsed"), "blue");
}

TEST_F(StoreCards, ABuyAndUseButtonUsesAnOwnedItemEvenWhenThePurchaseIsRefused) {
  Prefs::store().setString("blue_hammers", R"({"quantity": 1})");
  load(0);
  // Created asleep so that configure() sets the item before the button component wakes.
  SceneObject& o = scene().createAsleep("BlueButton");
  o.addComponent<UiButton>();
  o.addComponent<View_StoreItemButton>().configure("blue", true, false);
  scene().wake(o);
  frames(2);
  int failed = 0;
  // Subscribed after the opening frames, so the count covers the click alone. One refusal and a
  // selected item together show that the use step doesn't depend on the purchase succeeding.
  Manager_Store::instance->OnFailBuyItemEvents += counter(failed);
  o.getComponent<UiButton>()->click();
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(Manager_Store::instance->GetItem("blue")->isSelected);
  EXPECT_TRUE(shown("Canvas/Preview/Blue"));
}

}  // namespace
}  // namespace qv::testing
