/*
 * Connects the button on its own object to a store purchase while the component is enabled. A
 * click looks the item up in the store by id, buys it by the free or the normal way, and may then
 * use it.
 */
#include "economy/View_StoreItemButton.h"

#include "economy/Manager_Store.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiButton.h"

namespace qv {

void View_StoreItemButton::describe(Schema<View_StoreItemButton>& s) {
  using Self = View_StoreItemButton;
  s.field("_itemID", &Self::_itemID)
      .field("_item", &Self::_item)
      .field("_useOnBuy", &Self::_useOnBuy)
      .field("_buyAsFree", &Self::_buyAsFree);
  s.op("ButtonAction", &Self::ButtonAction);
}

void View_StoreItemButton::onEnable() {
  if (auto* button = getComponent<UiButton>()) button->OnClick.addListener({this, &View_StoreItemButton::ButtonAction});
  else Log::warning("View_StoreItemButton on " + object().name() + " needs a button on its object");
}

void View_StoreItemButton::onDisable() {
  // The object and method pair must equal the one added in onEnable; a listener left behind would
  // answer clicks while disabled and double up on the next enabling.
  if (auto* button = getComponent<UiButton>()) button->OnClick.removeListener({this, &View_StoreItemButton::ButtonAction});
}

void View_StoreItemButton::ButtonAction() {
  Manager_Store* store = Manager_Store::instance.get();
  if (!store) {
    Log::warning("No store to buy from at " + object().name());
    return;
  }
  // An assigned _item supplies only its id and takes precedence over _itemID; what is bought is
  // the object the store returns for that id.
  std::shared_ptr<Data_StoreItem> item = store->GetItem(_item ? _item->id : _itemID);
  if (!item) {
    Log::warning("No store item with id " + (_item ? _item->id : _itemID));
    return;
  }
  // The free purchase takes a reference, so the null test above has to come first.
  if (_buyAsFree) store->BuyItemFree(*item);
  else store->BuyItem(item);
  // Used whatever became of the purchase: an item already owned is still put to use.
  if (_useOnBuy) store->UseItem(item);
}

}  // namespace qv
