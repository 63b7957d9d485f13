/*
 * Makes the economy's enumerations, data types and components known to the registry under text
 * names. Each enumeration is registered ahead of the type that has a field of it, and items ahead
 * of the sections that hold them; keep to that order when adding types.
 */
#include "economy/RegisterEconomy.h"

#include "economy/Behaviour_CoinMultiplier.h"
#include "economy/Behaviour_ShowOnStoreFailBuy.h"
#include "economy/Behaviour_StoreItemEvent.h"
#include "economy/Behaviour_Collectable.h"
#include "economy/Behaviour_Multiplier.h"
#include "economy/Data_StoreItem.h"
#include "economy/Data_StoreSection.h"
#include "economy/Manager_Store.h"
#include "economy/View_EarnText.h"
#include "economy/View_MysteryBox.h"
#include "economy/View_StoreItem.h"
#include "economy/View_StoreItemButton.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerEconomyComponents(Registry& registry) {
  // The names are written out by hand, so a new enumerator has no text name until it is added to
  // its list.
  registry.enumeration<CollectableType>(
      "CollectableType", {{"Score", CollectableType::Score}, {"Coin", CollectableType::Coin}, {"Gem", CollectableType::Gem}});
  registry.component<Behaviour_Collectable>("Behaviour_Collectable");
  registry.component<Behaviour_Multiplier>("Behaviour_Multiplier");
  registry.component<Behaviour_CoinMultiplier>("Behaviour_CoinMultiplier");
  registry.component<View_EarnText>("View_EarnText");
  registry.component<View_MysteryBox>("View_MysteryBox");

  registry.enumeration<Currencies>(
      "Currencies", {{"Coins", Currencies::Coins}, {"Gems", Currencies::Gems}, {"Rewarded", Currencies::Rewarded}});
  // BuyMode and UseMode are nested in Data_StoreSection but registered under their short names,
  // without the class name.
  registry.enumeration<Data_StoreSection::BuyMode>(
      "BuyMode", {{"NonConsumable", Data_StoreSection::BuyMode::NonConsumable},
                  {"Consumable", Data_StoreSection::BuyMode::Consumable}});
  registry.enumeration<Data_StoreSection::UseMode>(
      "UseMode", {{"Switch", Data_StoreSection::UseMode::Switch},
                  {"MultiSelect", Data_StoreSection::UseMode::MultiSelect},
                  {"Consume", Data_StoreSection::UseMode::Consume}});
  registry.enumeration<View_StoreItem::ViewMode>(
      "ViewMode", {{"Lock", View_StoreItem::ViewMode::Lock}, {"Buyable", View_StoreItem::ViewMode::Buyable},
                   {"Selectable", View_StoreItem::ViewMode::Selectable}, {"Select", View_StoreItem::ViewMode::Select}});
  // Items and sections are registered as data because they are plain classes held through shared
  // pointers, not derived from Component like the types around them.
  registry.data<Data_StoreItem>("Data_StoreItem");
  registry.data<Data_StoreSection>("Data_StoreSection");
  registry.component<Manager_Store>("Manager_Store");
  registry.component<View_StoreItem>("View_StoreItem");
  registry.component<View_StoreItemButton>("View_StoreItemButton");
  registry.component<Behaviour_StoreItemEvent>("Behaviour_StoreItemEvent");
  registry.component<Behaviour_ShowOnStoreFailBuy>("Behaviour_ShowOnStoreFailBuy");
}

}  // namespace qv
