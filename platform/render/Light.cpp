/*
 * Answers what light a scene has, from the lights that add themselves to the runtime's
 * RenderRegistry while enabled, or from the defaults of Lighting when there are none.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

Lighting Light::of(const Runtime& runtime) {
  Lighting l;
  // The default is only roughly unit length: its squares add up to 1.0004.
  l.direction = l.direction.normalized();
  const RenderRegistry* registry = runtime.findSystem<RenderRegistry>();
  if (!registry) return l;
  for (Light* light : registry->lights.items()) {
    l.direction = light->transform().forward().normalized();
    l.color = light->color;
    l.intensity = light->intensity;
    l.ambient = light->ambient;
    // Later lights in the list have no effect.
    break;
  }
  return l;
}

void Light::onEnable() { runtime().system<RenderRegistry>().lights.add(this); }
void Light::onDisable() { runtime().system<RenderRegistry>().lights.remove(this); }

void Light::describe(Schema<Light>& s) {
  s.field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient);
}

}  // namespace qv
