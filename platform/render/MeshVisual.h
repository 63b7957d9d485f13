#pragma once
// Draws a mesh with its materials, lit by the scene's light. The mesh is a
// built-in shape named in the scene file, or one set from code.
#include <memory>

#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"

namespace qv {

class MeshVisual : public Drawable {
 public:
  MeshVisual() : Drawable(DrawableKind::Mesh) {}

  BuiltinMesh shape() const { return shape_; }
  void setShape(BuiltinMesh shape);
  void setMesh(std::shared_ptr<const Mesh> mesh);
  const Mesh* mesh() const;
  const Mesh* meshToDraw() const override { return mesh(); }

  static void describe(Schema<MeshVisual>& s);

 private:
  BuiltinMesh shape_ = BuiltinMesh::Box;
  std::shared_ptr<const Mesh> custom_;
};

}  // namespace qv
