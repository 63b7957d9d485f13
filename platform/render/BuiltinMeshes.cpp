// The shapes every project has without a mesh file. Generators only lay out
// vertices and triangles; fixWinding then orders each triangle so that it
// faces along its vertices' normals, whatever order the generator used.
#include <array>
#include <cmath>

#include "platform/render/Mesh.h"

namespace qv {
namespace {

struct Builder {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> i;

  uint32_t add(Vec3 p, Vec3 n, Vec2 uv) {
    v.push_back({p, n, uv});
    return uint32_t(v.size() - 1);
  }
  void tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
  // A flat rectangle; u = cross(n, up) is the viewer's right, so pictures read left to right.
  void face(Vec3 center, Vec3 n, Vec3 up, Vec2 half) {
    Vec3 u = cross(n, up);
    uint32_t a = add(center - u * half.x - up * half.y, n, {0, 0});
    uint32_t b = add(center + u * half.x - up * half.y, n, {1, 0});
    uint32_t c = add(center + u * half.x + up * half.y, n, {1, 1});
    uint32_t d = add(center - u * half.x + up * half.y, n, {0, 1});
    tri(a, b, c);
    tri(a, c, d);
  }
  // Rows of `columns + 1` vertices each (the seam repeated), joined into quads.
  void grid(uint32_t first, int rows, int columns) {
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        uint32_t a = first + uint32_t(r * (columns + 1) + c), b = a + 1;
        uint32_t d = a + uint32_t(columns + 1), e = d + 1;
        tri(a, b, e);
        tri(a, e, d);
      }
  }
  std::shared_ptr<const Mesh> finish() {
    fixWinding();
    return std::make_shared<const Mesh>(std::move(v), std::move(i));
  }
  void fixWinding() {
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
      const auto &a = v[i[t]], &b = v[i[t + 1]], &c = v[i[t + 2]];
      Vec3 facing = cross(b.position - a.position, c.position - a.position);
      if (dot(facing, a.normal + b.normal + c.normal) < 0) std::swap(i[t + 1], i[t + 2]);
    }
  }
};

constexpr int kSegments = 24;
constexpr int kRings = 16;

// One ring of vertices around the y axis at polar angle theta, lifted by yOffset.
void ring(Builder& m, float theta, float yOffset, float v) {
  for (int s = 0; s <= kSegments; ++s) {
    float phi = 2 * kPi * float(s) / kSegments;
    Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    m.add(n * 0.5f + Vec3{0, yOffset, 0}, n, {float(s) / kSegments, v});
  }
}

std::shared_ptr<const Mesh> box() {
  Builder m;
  const Vec3 up = Vec3::up(), fwd = Vec3::forward();
  m.face({0.5f, 0, 0}, Vec3::right(), up, {0.5f, 0.5f});
  m.face({-0.5f, 0, 0}, -Vec3::right(), up, {0.5f, 0.5f});
  m.face({0, 0, 0.5f}, fwd, up, {0.5f, 0.5f});
  m.face({0, 0, -0.5f}, -fwd, up, {0.5f, 0.5f});
  m.face({0, 0.5f, 0}, up, fwd, {0.5f, 0.5f});
  m.face({0, -0.5f, 0}, -up, -fwd, {0.5f, 0.5f});
  return m.finish();
}

std::shared_ptr<const Mesh> sphere() {
  Builder m;
  for (int r = 0; r <= kRings; ++r) ring(m, kPi * float(r) / kRings, 0, 1 - float(r) / kRings);
  m.grid(0, kRings + 1, kSegments);
  return m.finish();
}

std::shared_ptr<const Mesh> capsule() {
  // Two hemispheres half a unit above and below the centre; the band between
  // their equators is the cylinder.
  Builder m;
  const int half = kRings / 2;
  int rows = 0;
  for (int r = 0; r <= half; ++r, ++rows) ring(m, kPi * float(r) / kRings, 0.5f, 1 - 0.25f * float(r) / half);
  for (int r = half; r <= kRings; ++r, ++rows) ring(m, kPi * float(r) / kRings, -0.5f, 0.5f - 0.25f * float(r - half) / half);
  m.grid(0, rows, kSegments);
  return m.finish();
}

void cap(Builder& m, float y, Vec3 n) {
  uint32_t centre = m.add({0, y, 0}, n, {0.5f, 0.5f});
  uint32_t first = uint32_t(m.v.size());
  for (int s = 0; s < kSegments; ++s) {
    float phi = 2 * kPi * float(s) / kSegments;
    m.add({0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, n, {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  for (int s = 0; s < kSegments; ++s) m.tri(centre, first + uint32_t(s), first + uint32_t((s + 1) % kSegments));
}

std::shared_ptr<const Mesh> cylinder() {
  Builder m;
  for (int row = 0; row < 2; ++row) {
    float y = row == 0 ? 1.0f : -1.0f;
    for (int s = 0; s <= kSegments; ++s) {
      float phi = 2 * kPi * float(s) / kSegments;
      Vec3 n{std::cos(phi), 0, std::sin(phi)};
      m.add(n * 0.5f + Vec3{0, y, 0}, n, {float(s) / kSegments, row == 0 ? 1.0f : 0.0f});
    }
  }
  m.grid(0, 2, kSegments);
  cap(m, 1, Vec3::up());
  cap(m, -1, -Vec3::up());
  return m.finish();
}

std::shared_ptr<const Mesh> plane() {
  Builder m;
  m.face({}, Vec3::up(), Vec3::forward(), {5, 5});
  return m.finish();
}

std::shared_ptr<const Mesh> quad() {
  Builder m;
  m.face({}, -Vec3::forward(), Vec3::up(), {0.5f, 0.5f});
  return m.finish();
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::builtin(BuiltinMesh kind) {
  // Made once per process; never changed, so sharing them is safe.
  static const std::array<std::shared_ptr<const Mesh>, 7> meshes = {nullptr, box(), sphere(), capsule(), cylinder(), plane(), quad()};
  size_t index = size_t(kind);
  return index < meshes.size() ? meshes[index] : nullptr;
}

}  // namespace qv
