#pragma once
// A colour theme: a palette of labelled colours and materials that views
// match to the objects they paint by label.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class Material;

struct SerializableColorData {
  enum class colorType : int32_t { color = 0, material = 1 };

  std::string _label;
  int32_t _weight = 0;
  // Tells the editor which value matters; painting goes by the object's own kind.
  colorType _colorTypeColor = colorType::color;
  std::shared_ptr<Material> _material;
  Color _color{255, 255, 255, 1};

  int32_t weight() const { return _weight; }
  colorType ColorType() const { return _colorTypeColor; }

  static void describe(Schema<SerializableColorData>& s);
};

struct Data_ColorData {
  std::vector<SerializableColorData> colorDataList;

  // The first entry labelled `id`, or null.
  const SerializableColorData* GetColorData(const std::string& id) const;

  static void describe(Schema<Data_ColorData>& s);
};

}  // namespace qv
