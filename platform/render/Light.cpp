#include "platform/render/Light.h"

#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

Lighting Light::current() {
  Lighting l;
  l.direction = l.direction.normalized();
  for (Light* light : RenderRegistry::get().lights.items()) {
    if (&light->runtime() != Runtime::current()) continue;
    l.direction = light->transform().forward().normalized();
    l.color = light->color;
    l.intensity = light->intensity;
    l.ambient = light->ambient;
    break;
  }
  return l;
}

void Light::onEnable() { RenderRegistry::get().lights.add(this); }
void Light::onDisable() { RenderRegistry::get().lights.remove(this); }

void Light::describe(Schema<Light>& s) {
  s.field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient);
}

}  // namespace qv
