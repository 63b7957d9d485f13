/*
 * Declares a component that can hold two items: targetItem, exposed through the schema, and item,
 * the live one given by ChangeItem. The live item drives the look, the price and the buttons,
 * while picture, name and quantity fall back to targetItem when there is none.
 */
#pragma once
// One item's card in the store: picture, name, price, currency and owned
// quantity, and one of four looks (locked, buyable, selectable, selected).
// Its buttons forward to the store; it refreshes on the item's purchase and
// use.
#include <cstdint>
#include <memory>
#include <vector>

#include "economy/Data_StoreSection.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiImage;
class UiText;

class View_StoreItem : public Component {
 public:
  enum class ViewMode : int32_t { Lock = 0, Buyable = 1, Selectable = 2, Select = 3 };

 private:
  // Worked out afresh by every UpdateView, so a value set through the schema lasts only until the
  // next refresh.
  ViewMode _viewMode = ViewMode::Buyable;

 public:
  std::shared_ptr<Data_StoreSection> targetSection;
  std::shared_ptr<Data_StoreItem> targetItem;
  std::shared_ptr<Data_StoreSection> section;
  // Replace it through ChangeItem only; a direct assignment would leave the handlers on the old
  // item and none on the new one.
  std::shared_ptr<Data_StoreItem> item;

 private:
  Ref<SceneObject> _lockViewObj;
  Ref<SceneObject> _buyableViewObj;
  Ref<SceneObject> _selectableViewObj;
  Ref<SceneObject> _selectViewObj;
  std::vector<Ref<UiImage>> _itemImgFields;
  std::vector<Ref<UiImage>> _currencyImgFields;
  std::vector<Ref<UiText>> _nameShowerTexts;
  std::vector<Ref<UiText>> _quantityShowerTexts;
  std::vector<Ref<UiText>> _priceShowerTexts;

 public:
  static void describe(Schema<View_StoreItem>& s);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void UpdateView();
  void ChangeItem(const std::shared_ptr<Data_StoreItem>& instanceItem);
  // Swaps the section without a refresh, and the next ChangeItem overwrites it with the section it
  // looks up.
  void ChangeSection(const std::shared_ptr<Data_StoreSection>& instanceSection) { section = instanceSection; }
  void BuyItem();
  void UseItem();
  void SetItemEvents();
  void OnItemBuy();
  void OnItemUse();
  void SetOnStore();
  void RemoveFromStore();
  void EnableBehaviour();

  void UpdateViewMode();
  void UpdateItemImages();
  void UpdateCurrencyImages();
  void UpdateNameTexts();
  void UpdatePriceTexts();
  void UpdateQuantityTexts();
  void DisableMyViews();

  ViewMode viewMode() const { return _viewMode; }

 private:
  void unsubscribe();
  SceneObject* lookObject(ViewMode mode) const;
  // Null when neither item is set, so callers must test the result before reading it.
  const Data_StoreItem* shown() const { return item ? item.get() : targetItem.get(); }
};

}  // namespace qv
