#pragma once
// The store's tests: sections and items built as a designer would author them,
// a store made from them the way a loader makes it, and a started game manager.
#include <memory>
#include <string>
#include <vector>

#include "economy/Data_StoreSection.h"
#include "economy/Manager_Store.h"
#include "tests/economy/EconomyFixture.h"

namespace qv::testing {

class StoreFixture : public EconomyFixture {
 protected:
  using BuyMode = Data_StoreSection::BuyMode;
  using UseMode = Data_StoreSection::UseMode;

  static std::shared_ptr<Data_StoreItem> item(std::string name, std::string id, float price,
                                              Currencies currency = Currencies::Coins) {
    auto i = std::make_shared<Data_StoreItem>();
    i->_name = std::move(name);
    i->exhibitionName = i->_name;
    i->id = std::move(id);
    i->price = price;
    i->currency = currency;
    return i;
  }
  static std::shared_ptr<Data_StoreSection> section(std::string name, std::string id, BuyMode buy, UseMode use,
                                                    std::vector<std::shared_ptr<Data_StoreItem>> items) {
    auto s = std::make_shared<Data_StoreSection>();
    s->_name = std::move(name);
    s->id = std::move(id);
    s->buyMode = buy;
    s->useMode = use;
    s->items = std::move(items);
    return s;
  }
  Manager_Store& makeStore(std::vector<std::shared_ptr<Data_StoreSection>> sections) {
    return makeConfigured<Manager_Store>("Store", [&](Manager_Store& s) { s.sections = std::move(sections); });
  }
  GameManager& managerWith(float coins, float gems = 0) {
    GameManager& gm = startManager();
    gm.coins = coins;
    gm.gems = gems;
    return gm;
  }
};

}  // namespace qv::testing
