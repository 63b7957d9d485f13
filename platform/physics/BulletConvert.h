/*
 * Copies values component by component between the engine and Bullet, with two small vector
 * helpers; quaternions keep x, y, z, w order and are not normalized.
 */
#pragma once
// Conversions between the engine's value types and Bullet's (single precision).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/runtime/Math.h"

namespace qv {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// Bullet's constructor takes the rotation before the origin, so the arguments swap.
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

inline Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Compares signed values: (-5, 1, 2) gives 2, not 5.
inline float maxComponent(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

}  // namespace qv
