/*
 * A mesh set from code hides the built-in shape until setShape() or a null setMesh() drops it;
 * meshToDraw() hands out whichever one mesh() picks.
 */
#include "platform/render/MeshVisual.h"

#include "platform/schema/Schema.h"

namespace qv {

void MeshVisual::setShape(BuiltinMesh shape) {
  shape_ = shape;
  custom_.reset();
}

void MeshVisual::setMesh(std::shared_ptr<const Mesh> mesh) { custom_ = std::move(mesh); }

const Mesh* MeshVisual::mesh() const {
  if (custom_) return custom_.get();
  // Built-in meshes live for the whole process.
  return Mesh::builtin(shape_).get();
}

void MeshVisual::describe(Schema<MeshVisual>& s) { s.field("mesh", &MeshVisual::shape_); }

}  // namespace qv
