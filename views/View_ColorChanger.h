#pragma once
// Paints a set of objects (screen images, sprites, models) from one colour
// theme, matching each object to a palette entry by label; can ask the
// theme manager for a theme not handed out yet.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "views/Data_ColorData.h"

namespace qv {

template <class T>
class Schema;

struct ColoObject {
  enum class Type : int32_t { image = 0, model = 1, sprite = 2 };

  std::string _label;
  Type _typeColor = Type::image;
  Ref<SceneObject> _objectReference;

  const std::string& label() const { return _label; }
  Type typeColor() const { return _typeColor; }
  SceneObject* objectReference() const { return _objectReference.get(); }
  void setObjectReference(SceneObject* o) { _objectReference = o; }

  static void describe(Schema<ColoObject>& s);
};

class View_ColorChanger : public Component {
 private:
  bool _getRandomColor = false;
  std::shared_ptr<Data_ColorData> _colorData;
  std::vector<ColoObject> _objectsToChangeColor;

 public:
  static void describe(Schema<View_ColorChanger>& s);

  void onFirstFrame() override;

  void ChangeColorData(std::shared_ptr<Data_ColorData> data);
  void ApplyColors();
  Color GetTargetColor(const std::string& label) const;
  std::shared_ptr<Material> GetTargetMaterial(const std::string& label) const;

  const std::shared_ptr<Data_ColorData>& colorData() const { return _colorData; }
  void configure(bool getRandomColor, std::shared_ptr<Data_ColorData> data, std::vector<ColoObject> objects) {
    _getRandomColor = getRandomColor;
    _colorData = std::move(data);
    _objectsToChangeColor = std::move(objects);
  }
};

}  // namespace qv
