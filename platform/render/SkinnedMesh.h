#pragma once
// A mesh with named blend shapes (morph targets): per-vertex offsets that a
// weight from 0 to 100 mixes into the base shape, blended on the CPU when a
// weight changes. Enough for faces whose expressions fade in and out.
//
// Shapes come from code (exact per-vertex offsets) or from the scene file as
// regions: every vertex within `radius` of `center` moves by `offset`, fully
// at the centre and smoothly less towards the edge.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"

namespace qv {

struct BlendShapeRegion {
  std::string name;
  Vec3 center;
  float radius = 0.25f;
  Vec3 offset;
  static void describe(Schema<BlendShapeRegion>& s);
};

class SkinnedMesh : public Drawable {
 public:
  SkinnedMesh() : Drawable(DrawableKind::Mesh) {}

  // Replacing the base drops every blend shape made from code; authored regions are laid out again.
  void setBaseMesh(std::shared_ptr<const Mesh> mesh);
  void setBaseShape(BuiltinMesh shape);
  const Mesh& baseMesh() const;

  // Returns the new shape's index, or -1 (logged) when the offsets do not match the base's
  // vertex count. Normal offsets may be empty (normals stay as they are).
  int addBlendShape(std::string name, std::vector<Vec3> positionOffsets, std::vector<Vec3> normalOffsets = {});
  int addBlendShape(const BlendShapeRegion& region);
  int blendShapeCount() const { return int(shapes_.size()); }
  int blendShapeIndex(std::string_view name) const;  // -1 when there is none
  std::string blendShapeName(int index) const;

  // Weights run from 0 (not mixed in) to 100 (fully); others are clamped, NaN refused.
  // An index without a shape is refused with an error (reads 0).
  float blendShapeWeight(int index) const;
  void setBlendShapeWeight(int index, float weight);

  // The base with the weighted offsets added.
  const Mesh& blendedMesh() const;
  const Mesh* meshToDraw() const override { return &blendedMesh(); }

  void onCreate() override;

  static void describe(Schema<SkinnedMesh>& s);

 private:
  struct Shape {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
  };
  bool validIndex(int index, const char* what) const;
  void layOutRegions();
  void blend() const;

  BuiltinMesh shape_ = BuiltinMesh::Sphere;
  std::vector<BlendShapeRegion> regions_;
  std::vector<float> weights_;
  std::shared_ptr<const Mesh> base_;
  std::vector<Shape> shapes_;
  mutable std::unique_ptr<Mesh> blended_;
  mutable bool dirty_ = true;
};

}  // namespace qv
