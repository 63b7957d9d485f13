/*
 * Keeps a store card in step with the item it shows. Enabling waits a frame, then lists the card
 * with Manager_Store, hands it to the store and refreshes it. ChangeItem moves the event
 * subscriptions to another item, and that item's buy and use events lead back to UpdateView, which
 * derives the look from the item's state and the player's balance. Disabling only takes the card
 * off the store's list; the subscriptions last until the next ChangeItem or destruction.
 */
#include "economy/View_StoreItem.h"

#include <algorithm>

#include "core/Extension_Behaviour.h"
#include "core/FloatText.h"
#include "core/GameManager.h"
#include "economy/Manager_Store.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace qv {

void View_StoreItem::describe(Schema<View_StoreItem>& s) {
  using Self = View_StoreItem;
  s.field("_viewMode", &Self::_viewMode)
      .field("targetSection", &Self::targetSection)
      .field("targetItem", &Self::targetItem)
      .field("_lockViewObj", &Self::_lockViewObj)
      .field("_buyableViewObj", &Self::_buyableViewObj)
      .field("_selectableViewObj", &Self::_selectableViewObj)
      .field("_selectViewObj", &Self::_selectViewObj)
      .field("_itemImgFields", &Self::_itemImgFields)
      .field("_currencyImgFields", &Self::_currencyImgFields)
      .field("_nameShowerTexts", &Self::_nameShowerTexts)
      .field("_quantityShowerTexts", &Self::_quantityShowerTexts)
      .field("_priceShowerTexts", &Self::_priceShowerTexts);
  s.op("UpdateView", &Self::UpdateView)
      .op("BuyItem", &Self::BuyItem)
      .op("UseItem", &Self::UseItem)
      .op("EnableBehaviour", &Self::EnableBehaviour);
}

void View_StoreItem::onEnable() {
  // A store that comes up in the same frame can be found by the next one; calling at once would
  // make the result depend on which object is enabled first.
  Extension_Behaviour::DoOnNextFrame(*this, [this] { EnableBehaviour(); });
}

void View_StoreItem::onDisable() { RemoveFromStore(); }

void View_StoreItem::onDestroy() { unsubscribe(); }

void View_StoreItem::EnableBehaviour() {
  SetOnStore();
  if (Manager_Store* store = Manager_Store::instance.get()) store->UpdateItensOnView(*this);
  UpdateView();
}

void View_StoreItem::SetOnStore() {
  Manager_Store* store = Manager_Store::instance.get();
  if (!store) return;
  auto& views = store->itemViews;
  // Searched first because EnableBehaviour runs on each enabling and can be called as an
  // operation; a second entry would list the card twice.
  if (std::find(views.begin(), views.end(), Ref<View_StoreItem>(this)) == views.end()) views.push_back(this);
}

void View_StoreItem::RemoveFromStore() {
  Manager_Store* store = Manager_Store::instance.get();
  if (!store) return;
  auto& views = store->itemViews;
  views.erase(std::remove(views.begin(), views.end(), Ref<View_StoreItem>(this)), views.end());
}

void View_StoreItem::ChangeItem(const std::shared_ptr<Data_StoreItem>& instanceItem) {
  // Must come before item is replaced, since it works on the old item; otherwise that item would
  // go on calling this card.
  unsubscribe();
  item = instanceItem;
  section.reset();
  // The item knows its section only as a plain pointer, so the store's list is searched for the
  // shared_ptr that owns it. With no store or no match, section stays empty.
  if (item && item->section)
    if (Manager_Store* store = Manager_Store::instance.get())
      for (const auto& s : store->instancedSections)
        if (s.get() == item->section) section = s;
  SetItemEvents();
  UpdateView();
}

void View_StoreItem::SetItemEvents() {
  if (!item) return;
  item->OnUse += Delegate<void()>(this, &View_StoreItem::OnItemUse);
  item->OnBuy += Delegate<void()>(this, &View_StoreItem::OnItemBuy);
}

void View_StoreItem::unsubscribe() {
  if (!item) return;
  // The object and method pairs must match those added in SetItemEvents, or the handlers stay
  // attached.
  item->OnUse -= Delegate<void()>(this, &View_StoreItem::OnItemUse);
  item->OnBuy -= Delegate<void()>(this, &View_StoreItem::OnItemBuy);
}

void View_StoreItem::OnItemBuy() { UpdateView(); }
void View_StoreItem::OnItemUse() { UpdateView(); }

void View_StoreItem::BuyItem() {
  // No refresh follows here: the card redraws when the item raises OnBuy. The same holds for
  // UseItem and OnUse.
  if (Manager_Store* store = Manager_Store::instance.get()) store->BuyItem(item);
}

void View_StoreItem::UseItem() {
  if (Manager_Store* store = Manager_Store::instance.get()) store->UseItem(item);
}

SceneObject* View_StoreItem::lookObject(ViewMode mode) const {
  switch (mode) {
    case ViewMode::Lock: return _lockViewObj.get();
    case ViewMode::Buyable: return _buyableViewObj.get();
    case ViewMode::Selectable: return _selectableViewObj.get();
    case ViewMode::Select: return _selectViewObj.get();
  }
  return nullptr;
}

void View_StoreItem::DisableMyViews() {
  // Looks without an assigned object are skipped, so a card may leave some of the four out.
  for (ViewMode m : {ViewMode::Lock, ViewMode::Buyable, ViewMode::Selectable, ViewMode::Select})
    if (SceneObject* o = lookObject(m)) o->setActive(false);
}

// The first matching test wins, so ownership outranks price. An unlocked, unselected coin item at
// price 100 with quantity 0 is Lock at 80 coins and Buyable at 100; with quantity 1 it is
// Selectable at either balance.
void View_StoreItem::UpdateViewMode() {
  GameManager* gm = GameManager::instance.get();
  // Without a GameManager both balances count as 0, so an unlocked but unowned coin or gem item
  // with a price above 0 shows as locked.
  float coins = gm ? gm->coins : 0, gems = gm ? gm->gems : 0;
  if (!item) _viewMode = ViewMode::Buyable;
  else if (!item->isUnlock) _viewMode = ViewMode::Lock;
  else if (item->isSelected) _viewMode = ViewMode::Select;
  else if (item->quantity > 0) _viewMode = ViewMode::Selectable;
  else if ((item->currency == Currencies::Coins && coins < item->price) ||
           (item->currency == Currencies::Gems && gems < item->price))
    _viewMode = ViewMode::Lock;
  else _viewMode = ViewMode::Buyable;
}

void View_StoreItem::UpdateItemImages() {
  const Data_StoreItem* it = shown();
  if (!it) return;
  for (auto& img : _itemImgFields)
    if (img) img->sprite = it->sprite;
}

void View_StoreItem::UpdateCurrencyImages() {
  Manager_Store* store = Manager_Store::instance.get();
  if (!store) {
    Log::warning("Currencies sprites at " + (targetItem ? targetItem->_name : std::string()) +
                 " will only update in play mode!.");
    return;
  }
  const Data_StoreItem* it = targetItem ? targetItem.get() : item.get();
  if (!it) return;
  // A currency that is neither coins nor gems gets the rewarded sprite.
  const std::string& sprite = it->currency == Currencies::Coins  ? store->coinSprite
                              : it->currency == Currencies::Gems ? store->gemSprite
                                                                 : store->rewardedSprite;
  for (auto& img : _currencyImgFields)
    if (img) img->sprite = sprite;
}

void View_StoreItem::UpdateNameTexts() {
  const Data_StoreItem* it = shown();
  if (!it) return;
  for (auto& t : _nameShowerTexts)
    if (t) t->setText(it->exhibitionName);
}

void View_StoreItem::UpdatePriceTexts() {
  if (!item) return;
  // A rewarded item shows a word in place of its price, as it is not paid for in coins or gems.
  std::string text = item->currency == Currencies::Rewarded ? "Claim" : FloatText::general(item->price);
  for (auto& t : _priceShowerTexts)
    if (t) t->setText(text);
}

void View_StoreItem::UpdateQuantityTexts() {
  const Data_StoreItem* it = shown();
  if (!it) return;
  for (auto& t : _quantityShowerTexts)
    if (t) t->setText(FloatText::general(it->quantity));
}

void View_StoreItem::UpdateView() {
  // Switched off first and the chosen look switched on last: if one object serves two looks, the
  // opposite order could hide it again. UpdateViewMode has to run in between, because the last
  // line reads _viewMode.
  DisableMyViews();
  UpdateViewMode();
  UpdateItemImages();
  UpdateCurrencyImages();
  UpdateNameTexts();
  UpdatePriceTexts();
  UpdateQuantityTexts();
  if (SceneObject* o = lookObject(_viewMode)) o->setActive(true);
}

}  // namespace qv
