/*
 * Ties the hooks of a scene object to the store on the first frame: to one working item if an item
 * is referenced, otherwise to the store's own notice of used items.
 */
#include "economy/Behaviour_StoreItemEvent.h"

#include "economy/Manager_Store.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_StoreItemEvent::describe(Schema<Behaviour_StoreItemEvent>& s) {
  using Self = Behaviour_StoreItemEvent;
  s.field("_itemReference", &Self::_itemReference);
  s.hook("OnBuy", &Self::OnBuy)
      .hook("OnUse", &Self::OnUse)
      .hook("OnStopUsing", &Self::OnStopUsing)
      .hook("OnItemUseID", &Self::OnItemUseID);
}

void Behaviour_StoreItemEvent::onFirstFrame() {
  GetStoreReference();
  // Needs _store, so GetStoreReference has to run first.
  SetItemEvents();
}

void Behaviour_StoreItemEvent::GetStoreReference() { _store = Manager_Store::instance; }

void Behaviour_StoreItemEvent::SetItemEvents() {
  if (!_store) {
    Log::warning("Behaviour_StoreItemEvent on " + object().name() + " found no store");
    return;
  }
  if (!_itemReference) {
    _store->OnItemUsed += Delegate<void(std::string)>(this, &Behaviour_StoreItemEvent::raiseItemUseID);
    return;
  }
  // The referenced item is looked up by id because the store raises events on its working copy,
  // not on the authored item.
  std::shared_ptr<Data_StoreItem> item = _store->GetItem(_itemReference->id);
  if (!item) {
    Log::warning("Behaviour_StoreItemEvent on " + object().name() + ": no store item with id " + _itemReference->id);
    return;
  }
  item->OnBuy += Delegate<void()>(this, &Behaviour_StoreItemEvent::raiseBuy);
  item->OnUse += Delegate<void()>(this, &Behaviour_StoreItemEvent::raiseUse);
  item->OnStopUsing += Delegate<void()>(this, &Behaviour_StoreItemEvent::raiseStopUsing);
  // An item already selected at this point raises OnUse at once. A later notice from the store can
  // raise it again, so OnUse listeners must bear a repeat.
  CallIfItemAlreadyUsed(*item);
}

void Behaviour_StoreItemEvent::CallIfItemAlreadyUsed(const Data_StoreItem& item) {
  if (item.isSelected) OnUse.raise();
}

}  // namespace qv
