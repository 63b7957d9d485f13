#pragma once
// One article of the store as a designer authors it. The store works on
// copies of these (its working items), so run-time state never reaches the
// shared authored asset.
#include <cstdint>
#include <string>

#include "platform/events/CallbackSlot.h"

namespace qv {

template <class T>
class Schema;
class Data_StoreSection;

enum class Currencies : int32_t { Coins = 0, Gems = 1, Rewarded = 2 };

class Data_StoreItem {
 public:
  // Set by the store on each working copy to the working section that holds
  // it; never authored, and not owned (the section owns its items).
  Data_StoreSection* section = nullptr;
  std::string _name;
  std::string exhibitionName;
  std::string id;
  std::string sprite;  // a resource path, as image widgets take it
  bool isUnlock = true;
  bool isSelected = false;
  float quantity = 0;
  float price = 0;
  Currencies currency = Currencies::Coins;

  // Raised by the store; subscribers come and go at run time.
  CallbackSlot<> OnBuy;
  CallbackSlot<> OnUse;
  CallbackSlot<> OnStopUsing;

  Data_StoreItem() = default;
  // A working copy: the authored values without the authored item's listeners.
  Data_StoreItem(const Data_StoreItem& other);
  Data_StoreItem& operator=(const Data_StoreItem&) = delete;

  static void describe(Schema<Data_StoreItem>& s);
};

}  // namespace qv
