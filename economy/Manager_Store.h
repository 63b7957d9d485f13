#pragma once
// The in-game store: working copies of the authored sections and items, the
// purchase and use rules, the price taken from the game manager's balances
// or paid with a rewarded advertisement, and one stored JSON entry per item.
// What an item does is up to the listeners of its notifications.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "economy/Data_StoreSection.h"
#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class View_StoreItem;

class Manager_Store : public Singleton<Manager_Store, SingletonPolicy::FirstWins> {
 public:
  std::vector<Ref<Transform>> sectionsInstanceRoot;

 private:
  bool _isPersistent = false;
  bool _replacePersistent = false;

 public:
  std::vector<std::shared_ptr<Data_StoreSection>> sections;
  std::vector<std::shared_ptr<Data_StoreSection>> instancedSections;
  std::vector<Ref<View_StoreItem>> itemViews;
  std::string coinSprite;
  std::string gemSprite;
  std::string rewardedSprite;

  CallbackSlot<> OnBuyItemEvents;
  CallbackSlot<> OnFailBuyItemEvents;
  CallbackSlot<std::string> OnItemUsed;

  static void describe(Schema<Manager_Store>& s);

  bool onSecondInstance() override;
  void onSingletonCreate() override;
  void onFirstFrame() override;

  // Lookups over the working copies; null when nothing matches.
  std::shared_ptr<Data_StoreItem> GetItem(std::string_view id) const;
  std::shared_ptr<Data_StoreItem> GetItemByName(std::string_view itemName) const;
  std::shared_ptr<Data_StoreItem> GetItem(std::string_view itemName, std::string_view sectionName) const;

  void BuyItem(const std::shared_ptr<Data_StoreItem>& instanceItem);
  void BuyItemFree(const Data_StoreItem& item);
  void UseItem(const std::shared_ptr<Data_StoreItem>& instanceItem);
  bool CanBuyItem(const Data_StoreItem& instanceItem) const;
  bool CanUseItem(const Data_StoreItem& instanceItem) const;
  void OnBuyItem(const std::shared_ptr<Data_StoreItem>& instanceItem);
  void OnFailBuyItem(const std::shared_ptr<Data_StoreItem>& instanceItem);
  void WithdrawItemPrice(const Data_StoreItem& item);
  void UnselectAllItensOnSection(const Data_StoreItem& instanceItem);

  void SaveItensState();
  void LoadItensState();
  void ClearItensSaveState();
  static std::string GetItemSaveKey(const Data_StoreItem& item, const Data_StoreSection& section);

  void InitializeInstances();
  void UpdateAllViews();
  void UpdateItensOnView(View_StoreItem& view);
  void InstanceViewsOfSection(const std::shared_ptr<Data_StoreSection>& section, Transform& rootOfView);
  void RegisterPurchaseOnAnalytics(const Data_StoreItem& item);

  bool isPersistent() const { return _isPersistent; }
  bool replacesPersistent() const { return _replacePersistent; }
  void setPersistence(bool isPersistent, bool replacePersistent) {
    _isPersistent = isPersistent;
    _replacePersistent = replacePersistent;
  }

 private:
  void completePurchase(const std::shared_ptr<Data_StoreItem>& item, bool charge);
  void startRewardedPurchase(const std::shared_ptr<Data_StoreItem>& item);
  void reapplySelection(const std::shared_ptr<Data_StoreItem>& item);
  static void registerStaticsReset();
};

}  // namespace qv
