/*
 * Runs the store on working copies of the authored sections: creation builds the copies and lays
 * the saved state over them, and the first frame makes the item views. A purchase is checked by
 * CanBuyItem and ends in completePurchase, by way of an advertisement for rewarded items. A use is
 * checked by CanUseItem and then follows the section's useMode. Both save the items and notify
 * listeners. InitializeInstances replaces the copies, so item pointers and subscriptions taken
 * before it no longer belong to the store's current items.
 */
#include "economy/Manager_Store.h"

#include "core/Extension_Behaviour.h"
#include "core/FloatText.h"
#include "core/GameManager.h"
#include "economy/StoreItemRecord.h"
#include "economy/View_StoreItem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"
#include "services/QorvaAds.h"
#include "services/QorvaAnalytics.h"

namespace qv {

void Manager_Store::describe(Schema<Manager_Store>& s) {
  using Self = Manager_Store;
  s.field("sectionsInstanceRoot", &Self::sectionsInstanceRoot)
      .field("_isPersistent", &Self::_isPersistent)
      .field("_replacePersistent", &Self::_replacePersistent)
      .field("sections", &Self::sections)
      .field("coinSprite", &Self::coinSprite)
      .field("gemSprite", &Self::gemSprite)
      .field("rewardedSprite", &Self::rewardedSprite);
  s.op("SaveItensState", &Self::SaveItensState)
      .op("LoadItensState", &Self::LoadItensState)
      .op("ClearItensSaveState", &Self::ClearItensSaveState)
      .op("InitializeInstances", &Self::InitializeInstances)
      .op("UpdateAllViews", &Self::UpdateAllViews);
}

void Manager_Store::registerStaticsReset() {
  Statics::onReset("Manager_Store::instance", [] { instance.reset(); });
}

// A later store removes itself (the component only), unless it is to replace the registered one.
bool Manager_Store::onSecondInstance() {
  // The newcomer's own flag decides, not the flag of the store already registered.
  if (!_replacePersistent) {
    runtime().destroy(*this);
    return false;
  }
  runtime().destroy(*instance);
  return true;
}

void Manager_Store::onSingletonCreate() {
  registerStaticsReset();
  transform().setParent(nullptr);
  if (_isPersistent) object().keepAcrossLoads();
  // Copies come before loading: LoadItensState walks instancedSections and would restore nothing
  // while that list is empty.
  InitializeInstances();
  LoadItensState();
}

// Roots are paired with sections by index, so sections[2] is shown under sectionsInstanceRoot[2].
// A section without a root at its index gets no views but can still be bought from through the
// lookups.
void Manager_Store::onFirstFrame() {
  for (size_t i = 0; i < sections.size(); ++i) {
    Transform* root = i < sectionsInstanceRoot.size() ? sectionsInstanceRoot[i].get() : nullptr;
    if (root && sections[i]) InstanceViewsOfSection(sections[i], *root);
  }
}

void Manager_Store::InitializeInstances() {
  instancedSections.clear();
  for (const auto& authored : sections) {
    if (!authored) continue;
    bool known = false;
    // Section names must be unique: the first one with a name is copied, and items of a later
    // namesake get no working copy.
    for (const auto& s : instancedSections) known = known || s->_name == authored->_name;
    if (known) continue;
    auto copy = std::make_shared<Data_StoreSection>();
    copy->_name = authored->_name;
    copy->id = authored->id;
    copy->buyMode = authored->buyMode;
    copy->useMode = authored->useMode;
    copy->viewTemplate = authored->viewTemplate;
    copy->items = authored->items;
    instancedSections.push_back(copy);
  }
  for (const auto& section : instancedSections) {
    section->instancedItens.clear();
    for (const auto& authored : section->items) {
      if (!authored) continue;
      auto copy = std::make_shared<Data_StoreItem>(*authored);
      // A plain pointer, valid only while instancedSections keeps this section alive.
      copy->section = section.get();
      section->instancedItens.push_back(copy);
    }
  }
}

// Sections are searched in order and the first match wins, so an id used twice hides the later
// item.
std::shared_ptr<Data_StoreItem> Manager_Store::GetItem(std::string_view id) const {
  for (const auto& s : instancedSections)
    for (const auto& item : s->instancedItens)
      if (item->id == id) return item;
  return nullptr;
}

std::shared_ptr<Data_StoreItem> Manager_Store::GetItemByName(std::string_view itemName) const {
  for (const auto& s : instancedSections)
    for (const auto& item : s->instancedItens)
      if (item->_name == itemName) return item;
  return nullptr;
}

// Tells apart items that share a name in different sections, where GetItemByName would return the
// first.
std::shared_ptr<Data_StoreItem> Manager_Store::GetItem(std::string_view itemName, std::string_view sectionName) const {
  for (const auto& s : instancedSections) {
    if (s->_name != sectionName) continue;
    for (const auto& item : s->instancedItens)
      if (item->_name == itemName) return item;
  }
  return nullptr;
}

// Item id "sword" in section id "weapons" gives "sword_weapons". Changing either id leaves the old
// entry unread, and the item starts as authored.
std::string Manager_Store::GetItemSaveKey(const Data_StoreItem& item, const Data_StoreSection& section) {
  return item.id + "_" + section.id;
}

void Manager_Store::LoadItensState() {
  PrefsStore& prefs = Prefs::store();
  for (const auto& section : instancedSections) {
    for (const auto& item : section->instancedItens) {
      std::string key = GetItemSaveKey(*item, *section);
      if (prefs.hasKey(key)) StoreItemRecord::Read(prefs.getString(key), key, *item);
      // Tested after the read and outside the key check, so an item authored as selected is
      // announced too when it has no stored entry.
      if (item->isSelected) reapplySelection(item);
    }
    Log::info("Loading data of itens on section " + section->_name);
  }
}

// A stored selection is announced again once the scene's first frame has run, so
// listeners that subscribed then learn what is in use. Only a Switch section goes
// through UseItem: using a MultiSelect item would switch it off and using a Consume
// item would spend a unit on every start.
void Manager_Store::reapplySelection(const std::shared_ptr<Data_StoreItem>& item) {
  Ref<Manager_Store> self(this);
  // Held weakly, so the waiting call does not itself keep alive a copy that InitializeInstances
  // has replaced.
  std::weak_ptr<Data_StoreItem> weak = item;
  Extension_Behaviour::DoOnNextFrame(*this, [self, weak] {
    auto it = weak.lock();
    // The selection is tested again because another item of the section may have been used during
    // the wait.
    if (!self || !it || !it->section || !it->isSelected) return;
    switch (it->section->useMode) {
      case Data_StoreSection::UseMode::Switch: self->UseItem(it); break;
      case Data_StoreSection::UseMode::MultiSelect:
        it->OnUse.raise();
        self->OnItemUsed.raise(it->id);
        break;
      case Data_StoreSection::UseMode::Consume: break;
    }
  });
}

// Rewrites the entry of each working item, so callers need not say which one changed.
void Manager_Store::SaveItensState() {
  PrefsStore& prefs = Prefs::store();
  for (const auto& section : instancedSections) {
    for (const auto& item : section->instancedItens)
      prefs.setString(GetItemSaveKey(*item, *section), StoreItemRecord::Write(*item));
    Log::info("Saving data of itens on section " + section->_name);
  }
}

// Removes stored entries only. The working copies keep their state, and the next SaveItensState
// writes it out again.
void Manager_Store::ClearItensSaveState() {
  PrefsStore& prefs = Prefs::store();
  for (const auto& section : sections) {
    if (!section) continue;
    for (const auto& item : section->items) {
      if (!item) continue;
      std::string key = GetItemSaveKey(*item, *section);
      if (prefs.hasKey(key)) prefs.deleteKey(key);
    }
    Log::warning("Erasing save data of " + section->_name);
  }
}

namespace {

// Without a game manager the balance counts as 0, so items with a price are refused and those
// priced 0 pass. Rewarded would fall through to coins, which is why CanBuyItem tests for it first.
float balanceOf(Currencies currency) {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return 0;
  return currency == Currencies::Gems ? gm->gems : gm->coins;
}

}  // namespace

bool Manager_Store::CanBuyItem(const Data_StoreItem& item) const {
  if (!item.isUnlock) {
    Log::warning("Item " + item._name + " is locked to buy.");
    return false;
  }
  // A price equal to the balance is accepted: 50 coins buy an item at 50. The price of a rewarded
  // item is ignored.
  if (item.currency != Currencies::Rewarded && balanceOf(item.currency) < item.price) {
    Log::warning("Item " + item._name + " is too expensive.");
    return false;
  }
  // Only a quantity above 0 blocks a non-consumable, so its first purchase passes and the second
  // is refused. An item without a section has no such limit.
  if (item.quantity > 0 && item.section && item.section->buyMode == Data_StoreSection::BuyMode::NonConsumable) {
    Log::warning("Item " + item._name + " is non-consumable (can only have 1).");
    return false;
  }
  return true;
}

// The purchase rules are applied here only; OnBuyItem and completePurchase do not repeat them.
void Manager_Store::BuyItem(const std::shared_ptr<Data_StoreItem>& item) {
  if (!item) return;
  if (!CanBuyItem(*item)) {
    OnFailBuyItemEvents.raise();
    Log::warning("Cannot buy " + item->_name);
    return;
  }
  if (item->currency == Currencies::Rewarded) startRewardedPurchase(item);
  else OnBuyItem(item);
}

void Manager_Store::startRewardedPurchase(const std::shared_ptr<Data_StoreItem>& item) {
  QorvaAds::registerReset();
  Ref<Manager_Store> self(this);
  // The store may be gone when the advertisement ends; the item lives on in the callbacks.
  auto finish = [self, item](bool earned) {
    // Unlocked before OnBuyItem, whose save would otherwise record the item as locked.
    item->isUnlock = true;
    if (self) {
      if (earned) self->OnBuyItem(item);
      else self->OnFailBuyItemEvents.raise();
      self->UpdateAllViews();
    }
    QorvaAds::OnEarnRewarded.clear();
    QorvaAds::OnFailRewarded.clear();
    if (self) self->SaveItensState();
  };
  // Both callbacks are in place before ShowRewarded is raised, so a listener that answers at once
  // still reaches them.
  QorvaAds::OnEarnRewarded = Delegate<void()>::lambda([finish] { finish(true); });
  QorvaAds::OnFailRewarded = Delegate<void()>::lambda([finish] { finish(false); });
  // Locked while the advertisement runs, so that CanBuyItem refuses a second purchase of the same
  // item.
  item->isUnlock = false;
  UpdateAllViews();
  if (!QorvaAds::ShowRewarded.empty()) {
    QorvaAds::ShowRewarded.raise();
    return;
  }
  // With no listener to show an advertisement, the reward is granted after one second through the
  // same event a real one would use.
  Extension_Behaviour::DoDelayed(*this, 1.0f, [] {
    Log::warning("No rewarded action set (possible missing ad implementation), calling success");
    QorvaAds::OnEarnRewarded.raise();
  }, false);
}

void Manager_Store::OnBuyItem(const std::shared_ptr<Data_StoreItem>& item) { completePurchase(item, true); }

// The quantity goes up before OnBuy, so its listeners see the new count, and the save follows
// them, so changes they make to items are stored too. OnBuyItemEvents comes last, when the price
// has been taken. With charge false only the withdrawal is left out.
void Manager_Store::completePurchase(const std::shared_ptr<Data_StoreItem>& item, bool charge) {
  if (!item) return;
  item->quantity += 1;
  item->OnBuy.raise();
  Log::info("Buy " + item->_name + " sucess.");
  SaveItensState();
  if (charge) WithdrawItemPrice(*item);
  RegisterPurchaseOnAnalytics(*item);
  OnBuyItemEvents.raise();
}

void Manager_Store::OnFailBuyItem(const std::shared_ptr<Data_StoreItem>&) { OnFailBuyItemEvents.raise(); }

// A price of 30 is passed on as -30, and the balance is saved at once so that it keeps up with the
// item state already stored. Without a game manager nothing is charged.
void Manager_Store::WithdrawItemPrice(const Data_StoreItem& item) {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  switch (item.currency) {
    case Currencies::Coins:
      gm->AddCoins(-item.price);
      gm->SaveCoins();
      break;
    case Currencies::Gems:
      gm->AddGems(-item.price);
      gm->SaveGems();
      break;
    case Currencies::Rewarded: break;
  }
}

// A coin item is credited and charged back, so the coin balance is saved as for any
// purchase; a gem or rewarded item is given without touching any balance (crediting
// coins for it would hand the player the gem price in coins).
void Manager_Store::BuyItemFree(const Data_StoreItem& item) {
  // The item passed in may be an authored one, so its id is used to find the working copy.
  // CanBuyItem is not asked: a gift ignores locks and the non-consumable limit.
  std::shared_ptr<Data_StoreItem> working = GetItem(item.id);
  if (!working) {
    Log::warning("Cannot give " + item._name + " for free: no store item with id " + item.id);
    return;
  }
  if (working->currency != Currencies::Coins) {
    completePurchase(working, false);
    return;
  }
  // With 100 coins and a price of 30 the balance stands at 130 until WithdrawItemPrice takes the
  // 30 off again.
  if (GameManager* gm = GameManager::instance.get()) gm->coins += working->price;
  OnBuyItem(working);
}

bool Manager_Store::CanUseItem(const Data_StoreItem& item) const {
  if (!item.isUnlock) {
    Log::warning("Cannot use item " + item._name + ", it`s locked.");
    return false;
  }
  // Applies in all use modes, so an item meant to be usable from the start needs an authored
  // quantity above 0.
  if (item.quantity == 0) {
    Log::warning("Cannot use item " + item._name + ", you have none of them.");
    return false;
  }
  return true;
}

void Manager_Store::UseItem(const std::shared_ptr<Data_StoreItem>& item) {
  if (!item) return;
  if (!CanUseItem(*item)) {
    OnFailBuyItemEvents.raise();
    Log::warning("Cannot use item " + item->_name);
    return;
  }
  auto mode = item->section ? item->section->useMode : Data_StoreSection::UseMode::Switch;
  switch (mode) {
    case Data_StoreSection::UseMode::Switch:
      // The used item is among those cleared and gets OnStopUsing itself before its OnUse. Setting
      // isSelected first would see it wiped here.
      UnselectAllItensOnSection(*item);
      item->isSelected = true;
      item->OnUse.raise();
      Log::info("Swtiched to " + item->_name);
      break;
    case Data_StoreSection::UseMode::MultiSelect:
      // OnUse is raised for switching off as well as on; isSelected, already changed, tells a
      // listener which it was.
      item->isSelected = !item->isSelected;
      item->OnUse.raise();
      Log::info("Enabled " + item->_name);
      break;
    case Data_StoreSection::UseMode::Consume:
      item->quantity -= 1;
      item->OnUse.raise();
      // The quantity is already reduced, so 1 is added back: going from 3 to 2 logs "Consumed 1 of
      // 3".
      Log::info("Consumed 1 of " + FloatText::general(item->quantity + 1) + " " + item->_name);
      break;
  }
  // Saved after OnUse, so what its listeners change on items is stored as well.
  SaveItensState();
  OnItemUsed.raise(item->id);
}

void Manager_Store::UnselectAllItensOnSection(const Data_StoreItem& item) {
  if (item.section) {
    // A copy: a listener of OnStopUsing may rebuild the working copies.
    auto items = item.section->instancedItens;
    for (const auto& sibling : items) {
      sibling->isSelected = false;
      sibling->OnStopUsing.raise();
    }
  }
  // Delayed because UseItem marks the new selection only after this method returns; a refresh now
  // would show none selected.
  callLater("UpdateAllViews", 0.1f);
}

void Manager_Store::UpdateAllViews() {
  // Looping over a copy keeps the loop valid if an UpdateView call changes itemViews.
  auto views = itemViews;
  for (auto& v : views)
    if (v) v->UpdateView();
}

// Swaps the view's target for the working copy of the same name. Without a target section the
// first item of that name in any section is taken.
void Manager_Store::UpdateItensOnView(View_StoreItem& view) {
  std::shared_ptr<Data_StoreItem> found;
  if (view.targetItem) {
    found = view.targetSection ? GetItem(view.targetItem->_name, view.targetSection->_name)
                               : GetItemByName(view.targetItem->_name);
  }
  if (!found) {
    Log::warning("Store item view " + view.object().name() + " has no matching store item");
    return;
  }
  view.ChangeItem(found);
}

void Manager_Store::InstanceViewsOfSection(const std::shared_ptr<Data_StoreSection>& section, Transform& rootOfView) {
  if (!section->viewTemplate) {
    Log::warning("Section " + section->_name + " has no item view template");
    return;
  }
  for (const auto& item : section->items) {
    if (!item) continue;
    SceneObject& copy = section->viewTemplate->instantiate(rootOfView.object().scene(), &rootOfView);
    copy.setName(item->_name + " Item View");
    if (auto* view = copy.getComponentInChildren<View_StoreItem>(true)) {
      // The view is given the authored section and item, not the working copies, and gets them
      // before UpdateView so that the first refresh has a target. UpdateItensOnView can later
      // match them by name.
      view->targetSection = section;
      view->targetItem = item;
      view->UpdateView();
    }
  }
}

void Manager_Store::RegisterPurchaseOnAnalytics(const Data_StoreItem& item) {
  QorvaAnalytics::RegisterEvent("PurchaseItem:" + item.id);
}

}  // namespace qv
