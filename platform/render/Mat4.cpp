/*
 * Builds the placing and projecting matrices and does the arithmetic on them. Storage is by
 * column, so m[12] to m[14] hold the translation, and vectors are multiplied from the right. In a
 * product the right-hand matrix therefore acts first, as in viewProjection * model. The builders
 * start from a default Mat4, which is the identity, and write only the elements that differ.
 */
#include "platform/render/Mat4.h"

#include <cmath>

namespace qv {

Mat4 Mat4::translation(Vec3 t) {
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::scaling(Vec3 s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Mat4 Mat4::rotation(Quat q) {
  // The columns are the rotated axes, so the matrix agrees with Quat * Vec3.
  Vec3 cx = q * Vec3::right(), cy = q * Vec3::up(), cz = q * Vec3::forward();
  Mat4 r;
  r.m[0] = cx.x, r.m[1] = cx.y, r.m[2] = cx.z;
  r.m[4] = cy.x, r.m[5] = cy.y, r.m[6] = cy.z;
  r.m[8] = cz.x, r.m[9] = cz.y, r.m[10] = cz.z;
  return r;
}

// Scaling the columns of the rotation gives rotation * scale without a full product, and the
// translation then fills the last column. A point is thus scaled first, then rotated, then moved.
Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 r = Mat4::rotation(rotation);
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) *= scale.x;
    r.at(row, 1) *= scale.y;
    r.at(row, 2) *= scale.z;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

// The -1 in m[11] puts -z into w, so the later divide shrinks distant things. With n = 1 and f =
// 3, m[10] is -2 and m[14] is -3: a point at z = -1 gets depth -1 / 1 = -1, and one at z = -3 gets
// 3 / 3 = 1. The aspect must not be 0, nor n equal f.
Mat4 Mat4::perspective(float fovDegrees, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovDegrees * kDegToRad * 0.5f);
  Mat4 r;
  r.m[0] = t / aspect;
  r.m[5] = t;
  r.m[10] = (f + n) / (n - f);
  r.m[11] = -1;
  r.m[14] = 2 * f * n / (n - f);
  r.m[15] = 0;
  return r;
}

// w stays 1, so size does not depend on distance. With halfHeight 5 and aspect 2, x = 10 lands on
// the right edge at 1. Depth still runs from -1 at n to 1 at f.
Mat4 Mat4::orthographic(float halfHeight, float aspect, float n, float f) {
  Mat4 r;
  r.m[0] = 1.0f / (halfHeight * aspect);
  r.m[5] = 1.0f / halfHeight;
  r.m[10] = -2.0f / (f - n);
  r.m[14] = -(f + n) / (f - n);
  return r;
}

// For a width of 800, x = 0 maps to -1, 400 to 0 and 800 to 1. Depth is only negated, so z has to
// stay within -1 to 1 to be visible.
Mat4 Mat4::pixels(float width, float height) {
  Mat4 r;
  r.m[0] = 2.0f / width;
  r.m[5] = 2.0f / height;
  r.m[10] = -1;
  r.m[12] = -1;
  r.m[13] = -1;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  // Collected in a separate matrix, so assigning the result to either operand is fine.
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec3 Mat4::transformPoint(Vec3 p) const { return (*this * Vec4{p.x, p.y, p.z, 1}).xyz(); }

// With w = 0 the translation column drops out, but scale still applies, so the result need not
// have unit length.
Vec3 Mat4::transformDirection(Vec3 d) const { return (*this * Vec4{d.x, d.y, d.z, 0}).xyz(); }

Mat4 Mat4::inverse() const {
  // Cofactor expansion; matrices here are small and rarely inverted per frame.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses the cofactors above: this is the first row of the undivided inverse times the first
  // column of the matrix.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, so very small scales count as singular too. A uniform scale of 1e-7 has
  // a determinant of about 1e-21 and returns the identity, while 1e-6 gives about 1e-18 and is
  // inverted.
  if (std::fabs(det) < 1e-20f) return identity();
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace qv
