#pragma once
// Lets a scene object react to one store item's purchase, use and
// deselection through event hooks (how an item takes effect in the game),
// or, without an item, to every item that is used.
#include <memory>
#include <string>

#include "economy/Data_StoreItem.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Manager_Store;

class Behaviour_StoreItemEvent : public Component {
 private:
  std::shared_ptr<Data_StoreItem> _itemReference;

 public:
  EventHook<> OnBuy;
  EventHook<> OnUse;
  EventHook<> OnStopUsing;
  EventHook<std::string> OnItemUseID;

 private:
  Ref<Manager_Store> _store;

 public:
  static void describe(Schema<Behaviour_StoreItemEvent>& s);

  void onFirstFrame() override;

  void SetItemEvents();
  void CallIfItemAlreadyUsed(const Data_StoreItem& item);
  void GetStoreReference();

  const std::shared_ptr<Data_StoreItem>& itemReference() const { return _itemReference; }
  void setItemReference(std::shared_ptr<Data_StoreItem> item) { _itemReference = std::move(item); }

 private:
  void raiseBuy() { OnBuy.raise(); }
  void raiseUse() { OnUse.raise(); }
  void raiseStopUsing() { OnStopUsing.raise(); }
  void raiseItemUseID(std::string id) { OnItemUseID.raise(id); }
};

}  // namespace qv
