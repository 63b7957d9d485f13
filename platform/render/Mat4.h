#pragma once
// A 4x4 matrix in column-major order, as the GL backend uploads it. Enough for
// placing meshes and projecting through cameras; not a general linear-algebra
// package.
#include "platform/runtime/Math.h"

namespace qv {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vec3 xyz() const { return {x, y, z}; }
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 scaling(Vec3 s);
  static Mat4 rotation(Quat q);
  // Translation * rotation * scale: how a transform places its local space.
  static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
  // GL clip space from a view space that looks down -z (see CameraMath).
  static Mat4 perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
  static Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip);
  // Pixels (origin bottom left) to GL clip space, for screen-space drawing.
  static Mat4 pixels(float width, float height);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 transformPoint(Vec3 p) const;      // w = 1, no perspective divide
  Vec3 transformDirection(Vec3 d) const;  // w = 0
  // The inverse; the identity when the matrix cannot be inverted.
  Mat4 inverse() const;
};

}  // namespace qv
