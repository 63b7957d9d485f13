#pragma once
// A stand-alone button that buys one store item (optionally for free) and
// optionally uses it right after asking.
#include <memory>
#include <string>

#include "economy/Data_StoreItem.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class View_StoreItemButton : public Component {
 private:
  std::string _itemID;
  std::shared_ptr<Data_StoreItem> _item;
  bool _useOnBuy = false;
  bool _buyAsFree = false;

 public:
  static void describe(Schema<View_StoreItemButton>& s);

  void onEnable() override;
  void onDisable() override;

  void ButtonAction();

  void configure(std::string itemID, bool useOnBuy, bool buyAsFree) {
    _itemID = std::move(itemID);
    _useOnBuy = useOnBuy;
    _buyAsFree = buyAsFree;
  }
};

}  // namespace qv
