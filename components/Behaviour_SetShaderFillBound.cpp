/*
 * Passes a mesh's vertical bounds and a fill value to a material as shader floats. Renderer, mesh
 * and material are fetched at creation, before the first frame sends the bounds.
 */
#include "components/Behaviour_SetShaderFillBound.h"

#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_SetShaderFillBound::describe(Schema<Behaviour_SetShaderFillBound>& s) {
  using T = Behaviour_SetShaderFillBound;
  s.field("_materialIndex", &T::_materialIndex)
      .field("_fill", &T::_fill)
      .field("_objectHeight", &T::_objectHeight)
      .field("_bottomOffset", &T::_bottomOffset);
}

void Behaviour_SetShaderFillBound::onCreate() {
  _renderer = object().getComponent<Drawable>();
  if (Drawable* r = _renderer.get()) {
    _mesh = r->meshToDraw();
    _material = &r->material(_materialIndex);
  }
}

void Behaviour_SetShaderFillBound::onFirstFrame() {
  if (!_renderer || !_material || !_mesh) {
    Log::error("Behaviour_SetShaderFillBound on '" + name() + "' needs a mesh renderer on its object");
    return;
  }
  // This is the y of the upper bound, not the distance between the bounds: a mesh from y -1 to 1
  // gives 1 here and -1 below.
  _objectHeight = _mesh->boundsMax().y;
  _bottomOffset = _mesh->boundsMin().y;
  _material->setFloat("_ObjectHeight", _objectHeight);
  _material->setFloat("_BottomOffSet", _bottomOffset);
}

void Behaviour_SetShaderFillBound::onFrame() {
  // _material is a plain pointer, so the renderer's Ref is tested first to tell whether its owner
  // still exists.
  if (_renderer && _material) _material->setFloat("_Fill", _fill);
}

}  // namespace qv
