/*
 * Registers the authored fields of a section with the schema and leaves out instancedItens, which
 * belongs to the store's working copies.
 */
#include "economy/Data_StoreSection.h"

#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void Data_StoreSection::describe(Schema<Data_StoreSection>& s) {
  using Self = Data_StoreSection;
  s.field("_name", &Self::_name)
      .field("id", &Self::id)
      .field("buyMode", &Self::buyMode)
      .field("useMode", &Self::useMode)
      .field("viewTemplate", &Self::viewTemplate)
      .field("items", &Self::items);
}

}  // namespace qv
