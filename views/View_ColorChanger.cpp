/*
 * Walks the object list and paints each target from the current theme, which was either set
 * directly or drawn from Manager_ColorChanger. Colours go to images and sprites, whole materials
 * to models, and the object's declared type decides which component is looked for. Targets without
 * that component are passed over.
 */
#include "views/View_ColorChanger.h"

#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteVisual.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"
#include "views/Manager_ColorChanger.h"

namespace qv {

void ColoObject::describe(Schema<ColoObject>& s) {
  s.field("_label", &ColoObject::_label)
      .field("_typeColor", &ColoObject::_typeColor)
      .field("_objectReference", &ColoObject::_objectReference);
}

void View_ColorChanger::describe(Schema<View_ColorChanger>& s) {
  using Self = View_ColorChanger;
  s.field("_getRandomColor", &Self::_getRandomColor)
      .field("_colorData", &Self::_colorData)
      .field("_objectsToChangeColor", &Self::_objectsToChangeColor);
  s.op("ApplyColors", &Self::ApplyColors);
}

void View_ColorChanger::onFirstFrame() { ApplyColors(); }

void View_ColorChanger::ChangeColorData(std::shared_ptr<Data_ColorData> data) {
  _colorData = std::move(data);
  // Must be cleared before ApplyColors, which would otherwise replace the given theme with a drawn
  // one.
  _getRandomColor = false;
  ApplyColors();
}

void View_ColorChanger::ApplyColors() {
  // Each call in random mode draws another theme, and the previous one is not given back here.
  // With no manager or no theme left, the theme already held stays in use.
  if (_getRandomColor)
    if (Manager_ColorChanger* manager = Manager_ColorChanger::instance.get())
      if (auto theme = manager->GetRandomColorData()) _colorData = theme;
  if (!_colorData) return;
  for (const ColoObject& o : _objectsToChangeColor) {
    SceneObject* target = o.objectReference();
    switch (o.typeColor()) {
      case ColoObject::Type::image: {
        // The label is looked up before the target is checked, so a wrong label is logged even for
        // an entry with no object.
        Color c = GetTargetColor(o.label());
        if (auto* img = target ? target->getComponent<UiImage>() : nullptr) img->color = c;
        break;
      }
      case ColoObject::Type::model: {
        auto material = GetTargetMaterial(o.label());
        if (auto* r = target ? target->getComponent<Drawable>() : nullptr) r->setMaterial(material);
        break;
      }
      case ColoObject::Type::sprite: {
        Color c = GetTargetColor(o.label());
        if (auto* sprite = target ? target->getComponent<SpriteVisual>() : nullptr) sprite->color = c;
        break;
      }
    }
  }
}

Color View_ColorChanger::GetTargetColor(const std::string& label) const {
  if (const SerializableColorData* entry = _colorData ? _colorData->GetColorData(label) : nullptr) return entry->_color;
  Log::error("Label not found or incorrect");
  // An unmatched label still yields a colour, full red with 0.97 blue and no green, so the object
  // is painted rather than left as it was.
  return {1, 0, 0.97f, 1};
}

std::shared_ptr<Material> View_ColorChanger::GetTargetMaterial(const std::string& label) const {
  // A null result has two sources: a missing entry, which is logged, or an entry with no material
  // set, which is not.
  if (const SerializableColorData* entry = _colorData ? _colorData->GetColorData(label) : nullptr) return entry->_material;
  Log::error("Label not found or incorrect");
  return nullptr;
}

}  // namespace qv
