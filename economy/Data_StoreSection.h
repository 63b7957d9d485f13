#pragma once
// A group of store items that share how they are bought and used, and the
// card template the store makes for each of them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/Data_StoreItem.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;

class Data_StoreSection {
 public:
  enum class BuyMode : int32_t { NonConsumable = 0, Consumable = 1 };
  enum class UseMode : int32_t { Switch = 0, MultiSelect = 1, Consume = 2 };

  std::string _name;
  std::string id;
  BuyMode buyMode = BuyMode::NonConsumable;
  UseMode useMode = UseMode::Switch;
  std::shared_ptr<ObjectTemplate> viewTemplate;
  std::vector<std::shared_ptr<Data_StoreItem>> items;
  // Filled at run time only, on the store's working copy of the section.
  std::vector<std::shared_ptr<Data_StoreItem>> instancedItens;

  static void describe(Schema<Data_StoreSection>& s);
};

}  // namespace qv
