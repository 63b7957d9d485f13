/*
 * Describes the palette types to the schema and finds palette entries by exact, case-sensitive
 * label.
 */
#include "views/Data_ColorData.h"

#include "platform/render/Material.h"
#include "platform/schema/Schema.h"

namespace qv {

void SerializableColorData::describe(Schema<SerializableColorData>& s) {
  s.field("_label", &SerializableColorData::_label)
      .field("_weight", &SerializableColorData::_weight)
      .field("_colorTypeColor", &SerializableColorData::_colorTypeColor)
      .field("_material", &SerializableColorData::_material)
      .field("_color", &SerializableColorData::_color);
}

void Data_ColorData::describe(Schema<Data_ColorData>& s) { s.field("colorDataList", &Data_ColorData::colorDataList); }

const SerializableColorData* Data_ColorData::GetColorData(const std::string& id) const {
  // The result points into colorDataList, so it must not be kept across a change to that list.
  // With duplicate labels, the later entries are never reached.
  for (const auto& entry : colorDataList)
    if (entry._label == id) return &entry;
  return nullptr;
}

}  // namespace qv
