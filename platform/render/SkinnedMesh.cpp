/*
 * Mixes weighted per-vertex offsets into a base mesh on the CPU and keeps the result until a
 * weight, a shape or the base changes. A new base rebuilds the shapes from the authored regions,
 * so after onCreate() shapes_ and weights_ share their indices and each shape fits the base's
 * vertex count. Changes only set dirty_; the work waits for blendedMesh(), so several weight
 * changes between two draws cost one blend.
 */
#include "platform/render/SkinnedMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {

void BlendShapeRegion::describe(Schema<BlendShapeRegion>& s) {
  s.field("name", &BlendShapeRegion::name)
      .field("center", &BlendShapeRegion::center)
      .field("radius", &BlendShapeRegion::radius)
      .field("offset", &BlendShapeRegion::offset);
}

void SkinnedMesh::onCreate() {
  // Authored weights arrive before the shapes exist; keep them through the layout.
  std::vector<float> authored = std::move(weights_);
  // This clears weights_ and gives each region a zero weight, so the authored values go back in
  // afterwards through the setter, which clamps them and refuses NaN.
  layOutRegions();
  if (authored.size() > shapes_.size())
    Log::warning(object().name() + ": " + std::to_string(authored.size()) + " weights for " +
                 std::to_string(shapes_.size()) + " blend shapes; the extra ones are ignored");
  // With 3 weights for 2 shapes the third is dropped; with 1 weight the second shape stays at 0.
  for (size_t i = 0; i < std::min(authored.size(), shapes_.size()); ++i) setBlendShapeWeight(int(i), authored[i]);
}

const Mesh& SkinnedMesh::baseMesh() const {
  // A mesh set from code wins over shape_. When neither gives one, the empty mesh stands in, so
  // callers need no null check.
  if (base_) return *base_;
  static const Mesh empty;
  auto builtin = Mesh::builtin(shape_);
  return builtin ? *builtin : empty;
}

void SkinnedMesh::setBaseMesh(std::shared_ptr<const Mesh> mesh) {
  base_ = std::move(mesh);
  layOutRegions();
}

void SkinnedMesh::setBaseShape(BuiltinMesh shape) {
  shape_ = shape;
  base_.reset();
  layOutRegions();
}

void SkinnedMesh::layOutRegions() {
  shapes_.clear();
  weights_.clear();
  // The blended copy still has the old base's vertices; without it, blendedMesh() copies the new
  // base first.
  blended_.reset();
  dirty_ = true;
  for (auto& r : regions_) addBlendShape(r);
}

int SkinnedMesh::addBlendShape(std::string name, std::vector<Vec3> positions, std::vector<Vec3> normals) {
  size_t n = baseMesh().vertices().size();
  if (positions.size() != n || (!normals.empty() && normals.size() != n)) {
    Log::error("Blend shape " + name + " of " + object().name() + " has offsets for " + std::to_string(positions.size()) +
               " vertices; its mesh has " + std::to_string(n));
    return -1;
  }
  shapes_.push_back({std::move(name), std::move(positions), std::move(normals)});
  weights_.push_back(0);
  dirty_ = true;
  return int(shapes_.size() - 1);
}

int SkinnedMesh::addBlendShape(const BlendShapeRegion& r) {
  const auto& verts = baseMesh().vertices();
  std::vector<Vec3> offsets(verts.size());
  // Keeps the division below finite for a zero or negative radius.
  float radius = std::max(r.radius, 1e-6f);
  for (size_t i = 0; i < verts.size(); ++i) {
    float d = distance(verts[i].position, r.center) / radius;
    if (d >= 1) continue;
    // Smoothstep falloff: the full offset at the centre, none at the edge, no crease between.
    float t = 1 - d;
    // Halfway out, d = 0.5 gives t = 0.5 and 0.25 * 2 = 0.5, half the offset; at d = 0.75 about
    // 0.16 of it is left.
    offsets[i] = r.offset * (t * t * (3 - 2 * t));
  }
  return addBlendShape(r.name, std::move(offsets));
}

int SkinnedMesh::blendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i].name == name) return int(i);
  return -1;
}

std::string SkinnedMesh::blendShapeName(int index) const {
  return validIndex(index, "name") ? shapes_[size_t(index)].name : std::string();
}

bool SkinnedMesh::validIndex(int index, const char* what) const {
  if (index >= 0 && size_t(index) < shapes_.size()) return true;
  Log::error("Blend shape " + std::to_string(index) + " of " + object().name() + " does not exist (it has " +
             std::to_string(shapes_.size()) + "); its " + what + " is unavailable");
  return false;
}

float SkinnedMesh::blendShapeWeight(int index) const {
  return validIndex(index, "weight") ? weights_[size_t(index)] : 0.0f;
}

void SkinnedMesh::setBlendShapeWeight(int index, float weight) {
  if (!validIndex(index, "weight")) return;
  if (std::isnan(weight)) {
    Log::error("A blend-shape weight of " + object().name() + " must be a number");
    return;
  }
  weight = std::clamp(weight, 0.0f, 100.0f);
  // Setting the same weight every frame costs no new blend.
  if (weights_[size_t(index)] == weight) return;
  weights_[size_t(index)] = weight;
  dirty_ = true;
}

const Mesh& SkinnedMesh::blendedMesh() const {
  // Copied once per base; later blends overwrite just positions and normals, and the rest of the
  // copy stays.
  if (!blended_) blended_ = std::make_unique<Mesh>(baseMesh());
  if (dirty_) blend();
  return *blended_;
}

void SkinnedMesh::blend() const {
  const auto& base = baseMesh().vertices();
  auto& out = blended_->editVertices();
  for (size_t v = 0; v < base.size(); ++v) {
    // Each blend starts from the base, not from the last result, so offsets do not pile up. A
    // weight of 50 adds half of a shape's offset.
    Vec3 p = base[v].position, n = base[v].normal;
    for (size_t s = 0; s < shapes_.size(); ++s) {
      float w = weights_[s] / 100.0f;
      if (w == 0) continue;
      p += shapes_[s].positions[v] * w;
      if (!shapes_[s].normals.empty()) n += shapes_[s].normals[v] * w;
    }
    out[v].position = p;
    out[v].normal = n.normalized();
  }
  blended_->endEdit();
  dirty_ = false;
}

void SkinnedMesh::describe(Schema<SkinnedMesh>& s) {
  s.field("mesh", &SkinnedMesh::shape_).field("blendShapes", &SkinnedMesh::regions_).field("weights", &SkinnedMesh::weights_);
}

}  // namespace qv
