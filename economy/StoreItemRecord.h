#pragma once
// The stored text of one working store item: a JSON object with the item's
// data fields. Only the state triple (isUnlock, isSelected, quantity) is
// ever read back; the rest is written for people reading the store.
#include <string>
#include <string_view>

namespace qv {

class Data_StoreItem;

class StoreItemRecord {
 public:
  static std::string Write(const Data_StoreItem& item);
  // Copies the stored state onto `item`. A member that is missing takes the
  // record default (unlocked, not selected, none owned). Text that is not a
  // JSON object, or a member of the wrong kind, changes nothing, logs a
  // warning naming `key` and returns false.
  static bool Read(std::string_view text, std::string_view key, Data_StoreItem& item);
};

}  // namespace qv
