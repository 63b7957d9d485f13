#pragma once
// Animates one float parameter of a material toward a new value.
#include <memory>
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class Material;

class Behaviour_FloatValueShaderController : public Component {
 public:
  static void describe(Schema<Behaviour_FloatValueShaderController>& s);

  void onCreate() override;
  void UpdateFillValue(float value);

  std::string _valueName;
  std::shared_ptr<Material> _doubleColorMaterial;
  float _updateTweenTime = 0.5f;
  EventHook<> onFillValueUpdated;

 private:
  Material* material() const;
  Material* _found = nullptr;  // the first renderer's own material, when none is assigned
  Ref<Component> _foundOwner;
};

}  // namespace qv
