/*
 * Moves a material parameter from its current value to a requested one with a tween. The material
 * is the assigned one or, failing that, one taken from a renderer at creation, so onCreate must
 * have run before UpdateFillValue can use the latter.
 */
#include "components/Behaviour_FloatValueShaderController.h"

#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_FloatValueShaderController::describe(Schema<Behaviour_FloatValueShaderController>& s) {
  using T = Behaviour_FloatValueShaderController;
  s.field("_valueName", &T::_valueName)
      .field("_doubleColorMaterial", &T::_doubleColorMaterial)
      .field("_updateTweenTime", &T::_updateTweenTime);
  s.hook("onFillValueUpdated", &T::onFillValueUpdated);
  s.op("UpdateFillValue", &T::UpdateFillValue);
}

void Behaviour_FloatValueShaderController::onCreate() {
  if (_doubleColorMaterial) return;
  if (Drawable* r = object().getComponentInChildren<Drawable>(true)) {
    _found = &r->material();
    _foundOwner = r;
  }
}

Material* Behaviour_FloatValueShaderController::material() const {
  if (_doubleColorMaterial) return _doubleColorMaterial.get();
  // The found material is a bare pointer belonging to the renderer, so it is handed out only while
  // the reference to that renderer still holds.
  return _foundOwner ? _found : nullptr;
}

void Behaviour_FloatValueShaderController::UpdateFillValue(float value) {
  Material* m = material();
  if (!m) {
    Log::error("Behaviour_FloatValueShaderController on '" + name() + "' has no material to animate");
    return;
  }
  // The material outlives the tween only while this component does; the tween is tied to it.
  std::shared_ptr<Material> keep = _doubleColorMaterial;
  // The tween runs on after this call, so it gets its own copy of the name; changing _valueName
  // later does not redirect a running tween.
  const std::string param = _valueName;
  Ref<Component> owner = _foundOwner;
  runtime().system<Tweens>()
      .value(m->getFloat(param), value, _updateTweenTime,
             [m, keep, param, owner, assigned = bool(keep)](float v) {
               // An assigned material is kept alive by the captured pointer; a found one is
               // written only while its renderer exists.
               if (assigned || owner) m->setFloat(param, v);
             })
      .tieTo(*this);
  // Raised as soon as the tween is set up, not when the value is reached.
  onFillValueUpdated.raise();
}

}  // namespace qv
