/*
 * Does the rotation and angle arithmetic behind the value types. Angles enter and leave in
 * degrees, while the trigonometry runs in radians. Quaternion products compose right to left, and
 * quaternions built from a matrix or a blend are normalised before they are returned.
 */
#include "platform/runtime/Math.h"

namespace qv {

float angleBetween(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.sqrLength() * b.sqrLength());
  if (denom < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
  return std::acos(std::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta) {
  Vec3 d = to - from;
  float len = d.length();
  // Returning `to` itself makes arrival exact, so a caller can test it with ==.
  if (len <= maxDelta || len < 1e-9f) return to;
  return from + d / len * maxDelta;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::fromEuler(Vec3 d) {
  // Applied z first, then x, then y.
  return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

static float wrap360(float deg) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-6 rounds to exactly 360 after the addition; this brings it back to
  // 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::euler() const {
  // Inverse of fromEuler's y * x * z order.
  float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // Near a pitch of 90 degrees either way, y and z turn about the same axis and cannot be told
  // apart. Pitch is then set to exactly 90 or 270, z to 0, and y carries the whole remaining turn.
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(kPi / 2, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {wrap360(ex * kRadToDeg), wrap360(ey * kRadToDeg), wrap360(ez * kRadToDeg)};
}

Quat Quat::inverse() const {
  // Dividing by the squared length makes this a true inverse for quaternions that are not unit
  // length too.
  float n = x * x + y * y + z * z + w * w;
  if (n < 1e-12f) return identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 q{x, y, z};
  // Equals q * v * inverse(q) with two cross products, but only for a unit quaternion.
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Opposite directions have a zero cross product, so a perpendicular axis is picked, using up
  // when `a` lies along x.
  if (d <= -1.0f + 1e-6f) {
    Vec3 axis = cross(Vec3::right(), a);
    if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = cross(a, b);
  // Normalising (cross, 1 + cos) yields the half angle without trigonometry: right to up gives (0,
  // 0, 1, 1), then (0, 0, 0.707, 0.707), 90 degrees about z.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() < 1e-9f) return identity();
  Vec3 r = cross(up, f).normalized();
  // `up` is zero or parallel to the view direction, so no right vector exists and roll is left to
  // the shortest turn.
  if (r.sqrLength() < 1e-9f) return fromToRotation(Vec3::forward(), f);
  Vec3 u = cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  // Each branch takes the root for a component known to be large, which keeps the divisor s away
  // from zero.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign is dropped; acos then gives half the angle.
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

static Quat slerpRaw(const Quat& a, Quat b, float t, bool shortest) {
  float d = dot(a, b);
  if (shortest && d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(theta) nears zero here and the division below would lose its precision, so a normalised
  // straight blend stands in.
  if (std::fabs(d) > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) { return slerpRaw(a, b, clamp01(t), true); }
Quat slerpUnclamped(const Quat& a, const Quat& b, float t) { return slerpRaw(a, b, t, false); }

float deltaAngle(float current, float target) {
  // The remainder lies within 360 either way, so one correction is enough: 350 to 10 gives -340,
  // then 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace qv
