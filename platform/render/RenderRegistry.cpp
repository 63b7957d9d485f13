/*
 * Builds one process-wide registry on the first get() and registers a reset callback that empties
 * its lists but keeps the object itself.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/runtime/Statics.h"

namespace qv {

RenderRegistry& RenderRegistry::get() {
  static RenderRegistry* registry = [] {
    auto* r = new RenderRegistry();
    Statics::onReset("render.registry", [r] {
      r->cameras.clear();
      r->lights.clear();
      r->virtualCameras.clear();
      r->drawables.clear();
      r->particles.clear();
    });
    return r;
  }();
  return *registry;
}

}  // namespace qv
