/*
 * Keeps a mesh's indices, bounding box and version in step with its vertices. Edits made through
 * editVertices() reach the bounds and the version only once endEdit() runs; setVertices() calls it
 * itself.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "platform/log/Log.h"

namespace qv {
namespace {
std::atomic<uint64_t> g_nextId{1};

bool indicesFit(const std::vector<uint32_t>& indices, size_t vertexCount) {
  return std::all_of(indices.begin(), indices.end(), [&](uint32_t i) { return i < vertexCount; });
}
}  // namespace

Mesh::Mesh() : id_(g_nextId++) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) : id_(g_nextId++), vertices_(std::move(vertices)) {
  if (indices.size() % 3 != 0 || !indicesFit(indices, vertices_.size())) {
    Log::error("A mesh needs whole triangles whose indices name its " + std::to_string(vertices_.size()) +
               " vertices; its triangles were dropped");
    // Seven indices, or an index of 4 among 4 vertices, empties the whole list; the vertices stay
    // and still give bounds.
    indices.clear();
  }
  indices_ = std::move(indices);
  computeBounds();
}

// The version is not copied: it restarts at 1 under the fresh id.
Mesh::Mesh(const Mesh& o) : id_(g_nextId++), vertices_(o.vertices_), indices_(o.indices_), min_(o.min_), max_(o.max_) {}

bool Mesh::setVertices(std::vector<MeshVertex> vertices) {
  if (!indicesFit(indices_, vertices.size())) {
    Log::error("New vertices for a mesh must still fit its triangles");
    return false;
  }
  vertices_ = std::move(vertices);
  endEdit();
  return true;
}

std::vector<MeshVertex>& Mesh::editVertices() { return vertices_; }

void Mesh::endEdit() {
  computeBounds();
  ++version_;
}

void Mesh::computeBounds() {
  if (vertices_.empty()) {
    min_ = max_ = {};
    return;
  }
  // Starting from a real vertex, not zero, keeps the origin out of the box of a mesh that lies
  // away from it.
  min_ = max_ = vertices_[0].position;
  for (auto& v : vertices_)
    for (int a = 0; a < 3; ++a) {
      min_[a] = std::min(min_[a], v.position[a]);
      max_[a] = std::max(max_[a], v.position[a]);
    }
}

}  // namespace qv
