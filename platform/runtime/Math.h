/*
 * Defines plain float values that are copied freely and share no state. Components are public and
 * nothing enforces unit length, so code that rotates with a Quat must keep it normalised itself.
 * Short operations are inline here, and the longer quaternion ones build on the Vec3 dot, cross
 * and normalized helpers. The overloads of lerp do not clamp t, whereas slerp does.
 */
#pragma once
// Small value types for positions, rotations and colours. Rotations are unit
// quaternions; Euler angles are degrees applied z, then x, then y (roll, pitch,
// yaw), which is what authored scene files use.
#include <algorithm>
#include <cmath>

namespace qv {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 57.29578f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison of each component with no tolerance, so values reached by different
  // arithmetic may compare unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float sqrLength() const { return x * x + y * y; }
  // A vector of length 1e-5 or less becomes zero instead of being divided by almost nothing, so
  // the result is either unit length or zero.
  Vec2 normalized() const { float l = length(); return l > 1e-5f ? *this / l : Vec2{}; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // Index 0 is x and 1 is y; any other value selects z, with no range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrLength() const { return x * x + y * y + z * z; }
  // Callers detect a missing direction by testing this result for zero, as lookRotation does for
  // both its forward and its right vector.
  Vec3 normalized() const { float l = length(); return l > 1e-5f ? *this / l : Vec3{}; }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  // The three axes fit together as cross(up, forward) = right, the order lookRotation relies on to
  // build its frame.
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Perpendicular to both inputs, and swapping them flips the sign: right with up gives forward, up
// with right gives -forward. Parallel inputs give zero.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t outside 0 to 1 extrapolates: from 0 to 10 along an axis, t = 1.5 gives 15.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Unsigned angle in degrees between two directions.
float angleBetween(Vec3 a, Vec3 b);
// Moves `from` towards `to` by at most `maxDelta`, never overshooting.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta);

// For a unit rotation, x, y, z hold the axis times the sine of half the angle and w the cosine of
// that half. The default is the identity, not all zeros.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Compares components, not rotations: q and -q turn a vector alike yet are unequal here. Use
  // angleBetween to compare orientations.
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {}; }
  // The axis may have any length above 1e-5, as it is normalised first. 90 degrees about up gives
  // (0, 0.707, 0, 0.707).
  static Quat angleAxis(float degrees, Vec3 axis);
  static Quat fromEuler(Vec3 degrees);
  static Quat fromToRotation(Vec3 from, Vec3 to);
  // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

  Vec3 euler() const;  // degrees, each in [0, 360)
  // Undoes the rotation only when the quaternion is unit length; inverse also handles other
  // lengths.
  Quat conjugate() const { return {-x, -y, -z, w}; }
  Quat inverse() const;
  Quat normalized() const;
  // The right operand acts first: (a * b) * v equals a * (b * v), so a parent's rotation goes on
  // the left of its child's.
  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
};

// For unit quaternions this is the cosine of half the angle between them, negative when they lie
// in opposite halves of the sphere.
float dot(const Quat& a, const Quat& b);
// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
// Clamps t to 0..1 and negates one end when needed to turn the shorter way.
Quat slerp(const Quat& a, const Quat& b, float t);
// Interpolates without taking the shortest way, for rotations authored as large turns.
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Alpha takes part like the other channels and nothing is clamped, so sums can leave 0..1; lerp
  // depends on the raw differences.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};
inline Color lerp(Color a, Color b, float t) { return a + (b - a) * t; }

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  // The low edges count as inside and the high edges do not, so of two rectangles meeting at x =
  // 10 only the right one contains that point. A zero width or height contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Shortest signed difference between two angles in degrees, in [-180, 180].
float deltaAngle(float current, float target);

}  // namespace qv
