#pragma once
// Triangles with per-vertex normals and texture coordinates. Triangles are
// wound so that cross(b - a, c - a) points out of the surface. The GL backend
// uploads a mesh on first use and again whenever its version changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

enum class BuiltinMesh { None, Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh {
 public:
  Mesh();
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
  Mesh(const Mesh& other);  // a copy with its own identity
  Mesh& operator=(const Mesh&) = delete;

  // Shared, never changed. Sizes: box 1 on each side, sphere diameter 1,
  // capsule and cylinder 2 high and 1 across (along y), plane 10 x 10 facing
  // +y, quad 1 x 1 facing -z (towards a camera that looks along +z).
  static std::shared_ptr<const Mesh> builtin(BuiltinMesh kind);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // Replaces the vertices; with a different count the indices must still fit (else refused, logged).
  bool setVertices(std::vector<MeshVertex> vertices);
  // Changes positions and normals in place (same count), without reallocating.
  std::vector<MeshVertex>& editVertices();
  void endEdit();

  Vec3 boundsMin() const { return min_; }
  Vec3 boundsMax() const { return max_; }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

 private:
  void computeBounds();

  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Vec3 min_, max_;
};

}  // namespace qv
