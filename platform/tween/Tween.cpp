/*
 * Reads, measures and writes the value a tween drives, with one switch branch per tween kind.
 * captureStart fills `from`, span measures from there to `to`, applyAt writes points along the way
 * and applyEnd writes one of the two unchanged. The last three therefore need `from` to be filled
 * first. The transform branches use the target without a null check, so the caller must rule out
 * lost() beforehand.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

// The fourth float is filler: it interpolates from 0 to 0 and unpackVec3 drops it.
TweenValue pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
TweenValue pack(Quat q) { return {q.x, q.y, q.z, q.w}; }
TweenValue pack(Color c) { return {c.r, c.g, c.b, c.a}; }
Vec3 unpackVec3(const TweenValue& v) { return {v[0], v[1], v[2]}; }
Quat unpackQuat(const TweenValue& v) { return {v[0], v[1], v[2], v[3]}; }
Color unpackColor(const TweenValue& v) { return {v[0], v[1], v[2], v[3]}; }

std::string logNumber(double v) {
  // %g keeps six significant digits, so even -1.23457e-308 takes 13 characters and fits.
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

namespace {

TweenValue lerpValue(const TweenValue& a, const TweenValue& b, float p) {
  TweenValue out;
  // Progress outside 0 to 1 extrapolates: from 10 to 20, a progress of 1.1 gives 21. At 1 the sum
  // may round slightly off b, which applyEnd avoids by copying the end value.
  for (size_t i = 0; i < 4; ++i) out[i] = a[i] + (b[i] - a[i]) * p;
  return out;
}

// The shortest way with progress allowed past 0 and 1, so Back and Elastic
// overshoot rotations too (slerp clamps its progress).
Quat shortestSlerp(Quat a, Quat b, float p) {
  // q and -q are the same rotation, and a negative dot product means b is the farther of the two;
  // flipping it keeps the turn between the ends within 180 degrees.
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return slerpUnclamped(a, b, p);
}

Vec3 readPosition(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }

void writePosition(Transform& t, bool local, Vec3 p) {
  if (local) t.setLocalPosition(p);
  else t.setPosition(p);
}

}  // namespace

void Tween::captureStart() {
  Transform* t = target.get();
  switch (kind) {
    case TweenKind::Move: from = pack(readPosition(*t, local)); break;
    // Only from[0] is set; the other three may hold leftovers of the record's previous tween,
    // which no MoveAxis branch reads.
    case TweenKind::MoveAxis: from[0] = readPosition(*t, local)[int(axis)]; break;
    case TweenKind::Rotate: from = pack(local ? t->localRotation() : t->rotation()); break;
    case TweenKind::RotateEuler: from = pack(local ? t->localEuler() : t->euler()); break;
    case TweenKind::Scale: from = pack(t->localScale()); break;
    case TweenKind::Color: from = pack(getColor()); break;
    case TweenKind::Value:
    case TweenKind::Call: break;
  }
}

float Tween::span() const {
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::Scale: return distance(unpackVec3(from), unpackVec3(to));
    case TweenKind::MoveAxis:
    case TweenKind::Value: return std::fabs(to[0] - from[0]);
    case TweenKind::Rotate: return angleBetween(unpackQuat(from), unpackQuat(to));
    // Turning by (90, 30, 0) at 45 degrees per second measures 90 and so takes 2 seconds, with the
    // smaller turn spread over the same time.
    case TweenKind::RotateEuler: {
      // The axis that turns furthest sets the pace.
      float most = 0;
      for (size_t i = 0; i < 3; ++i) most = std::max(most, std::fabs(to[i] - from[i]));
      return most;
    }
    // Straight-line distance over all four channels, alpha included: (0, 0, 0, 1) to (1, 1, 1, 1)
    // is about 1.73.
    case TweenKind::Color: {
      float sum = 0;
      for (size_t i = 0; i < 4; ++i) sum += (to[i] - from[i]) * (to[i] - from[i]);
      return std::sqrt(sum);
    }
    case TweenKind::Call: return 0;
  }
  return 0;
}

void Tween::applyAt(float p) {
  Transform* t = target.get();
  switch (kind) {
    case TweenKind::Move: writePosition(*t, local, unpackVec3(lerpValue(from, to, p))); break;
    case TweenKind::MoveAxis: {
      // Only the one coordinate is driven; the others stay free for other code.
      Vec3 pos = readPosition(*t, local);
      pos[int(axis)] = lerp(from[0], to[0], p);
      writePosition(*t, local, pos);
      break;
    }
    case TweenKind::Rotate: {
      Quat q = shortestSlerp(unpackQuat(from), unpackQuat(to), p);
      if (local) t->setLocalRotation(q);
      else t->setRotation(q);
      break;
    }
    case TweenKind::RotateEuler: {
      Vec3 e = unpackVec3(lerpValue(from, to, p));
      if (local) t->setLocalEuler(e);
      else t->setEuler(e);
      break;
    }
    case TweenKind::Scale: t->setLocalScale(unpackVec3(lerpValue(from, to, p))); break;
    case TweenKind::Color: setColor(unpackColor(lerpValue(from, to, p))); break;
    case TweenKind::Value:
      // An empty onValue is allowed; calling it unchecked would throw std::bad_function_call.
      if (onValue) onValue(lerp(from[0], to[0], p));
      break;
    case TweenKind::Call: break;
  }
}

void Tween::applyEnd(bool atStart) {
  const TweenValue& end = atStart ? from : to;
  Transform* t = target.get();
  switch (kind) {
    case TweenKind::Move: writePosition(*t, local, unpackVec3(end)); break;
    case TweenKind::MoveAxis: {
      Vec3 pos = readPosition(*t, local);
      pos[int(axis)] = end[0];
      writePosition(*t, local, pos);
      break;
    }
    case TweenKind::Rotate:
      if (local) t->setLocalRotation(unpackQuat(end));
      else t->setRotation(unpackQuat(end));
      break;
    case TweenKind::RotateEuler:
      if (local) t->setLocalEuler(unpackVec3(end));
      else t->setEuler(unpackVec3(end));
      break;
    case TweenKind::Scale: t->setLocalScale(unpackVec3(end)); break;
    case TweenKind::Color: setColor(unpackColor(end)); break;
    case TweenKind::Value:
      if (onValue) onValue(end[0]);
      break;
    case TweenKind::Call: break;
  }
}

void Tween::clear() {
  // The generation stays as it is: resetting it could let an old handle match the slot's next
  // tween. The kind, endpoints and axis stay too, since each new tween sets the ones it uses.
  alive = false;
  started = local = realTime = bySpeed = tied = false;
  ease = kDefaultEase;
  loopKind = LoopKind::Repeat;
  loops = 1;
  delay = duration = clock = 0;
  target.reset();
  tie.reset();
  getColor = nullptr;
  setColor = nullptr;
  onValue = nullptr;
  onStep = nullptr;
  action = nullptr;
  onDone = nullptr;
}

}  // namespace qv
