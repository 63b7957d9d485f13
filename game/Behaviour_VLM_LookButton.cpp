/*
 * Shows whether the player has one store item and lets it be put in use. storeItem looks the
 * reference up by id in the running store; owned judges that copy, or the reference itself when
 * the lookup gives nothing, and Refresh sets the button and lock from the answer on every enable.
 * Use acts only on the store's copy, so it does nothing without a running store.
 */
#include "game/Behaviour_VLM_LookButton.h"

#include "economy/Data_StoreItem.h"
#include "economy/Manager_Store.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiButton.h"

namespace qv {

void Behaviour_VLM_LookButton::describe(Schema<Behaviour_VLM_LookButton>& s) {
  using T = Behaviour_VLM_LookButton;
  s.field("_itemReference", &T::_itemReference)
      .field("_button", &T::_button)
      .field("_lock", &T::_lock)
      .report("owned", &T::owned);
  s.op("Refresh", &T::Refresh).op("Use", &T::Use);
}

std::shared_ptr<Data_StoreItem> Behaviour_VLM_LookButton::storeItem() const {
  Manager_Store* store = Manager_Store::instance.get();
  if (!store || !_itemReference) return nullptr;
  return store->GetItem(_itemReference->id);
}

bool Behaviour_VLM_LookButton::owned() const {
  // With no item referenced the look counts as owned, so the button stays interactable and the
  // lock hidden.
  if (!_itemReference) return true;
  auto item = storeItem();
  const Data_StoreItem& look = item ? *item : *_itemReference;
  return look.isUnlock && look.quantity > 0;
}

void Behaviour_VLM_LookButton::onEnable() { Refresh(); }

void Behaviour_VLM_LookButton::Refresh() {
  bool have = owned();
  if (UiButton* button = _button.get()) button->interactable = have;
  if (SceneObject* lock = _lock.get()) lock->setActive(!have);
}

void Behaviour_VLM_LookButton::Use() {
  auto item = storeItem();
  if (!item || item->isSelected || !owned()) return;
  // A non-null item means the store was found, which is why the instance is not tested again.
  Manager_Store::instance->UseItem(item);
  Manager_Store::instance->UpdateAllViews();
}

}  // namespace qv
