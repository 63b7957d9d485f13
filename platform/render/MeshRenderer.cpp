/*
 * Picks the mesh to draw: one set from code wins over the built-in shape, and choosing a shape
 * drops it. Only the shape is a schema field.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/schema/Schema.h"

namespace qv {

void MeshRenderer::setShape(BuiltinMesh shape) {
  shape_ = shape;
  custom_.reset();
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) { custom_ = std::move(mesh); }

const Mesh* MeshRenderer::mesh() const {
  if (custom_) return custom_.get();
  // Built-in meshes live for the whole process.
  return Mesh::builtin(shape_).get();
}

void MeshRenderer::describe(Schema<MeshRenderer>& s) { s.field("mesh", &MeshRenderer::shape_); }

}  // namespace qv
