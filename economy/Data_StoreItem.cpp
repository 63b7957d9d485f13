/*
 * Copies a store item without its listeners and registers its authored fields with the schema.
 */
#include "economy/Data_StoreItem.h"

#include "platform/schema/Schema.h"

namespace qv {

// The three callback slots are left out of the list and so start empty. A new data field must be
// added here by hand, or working copies get its default instead of the authored value.
Data_StoreItem::Data_StoreItem(const Data_StoreItem& other)
    : section(other.section),
      _name(other._name),
      exhibitionName(other.exhibitionName),
      id(other.id),
      sprite(other.sprite),
      isUnlock(other.isUnlock),
      isSelected(other.isSelected),
      quantity(other.quantity),
      price(other.price),
      currency(other.currency) {}

void Data_StoreItem::describe(Schema<Data_StoreItem>& s) {
  using Self = Data_StoreItem;
  s.field("_name", &Self::_name)
      .field("exhibitionName", &Self::exhibitionName)
      .field("id", &Self::id)
      .field("sprite", &Self::sprite)
      .field("isUnlock", &Self::isUnlock)
      .field("isSelected", &Self::isSelected)
      .field("quantity", &Self::quantity)
      .field("price", &Self::price)
      .field("currency", &Self::currency);
}

}  // namespace qv
