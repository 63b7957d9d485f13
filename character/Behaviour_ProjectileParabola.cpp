/*
 * Samples a ballistic curve between two transforms into _trajectory. On each frame where both are
 * set, compute() chooses a flight time, solves for the launch velocity that reaches the target in
 * that time and steps along the curve at equal time intervals. onFrame() then passes the points to
 * the line renderer if drawing is on.
 */
#include "character/Behaviour_ProjectileParabola.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/PolylineRenderer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_ProjectileParabola::describe(Schema<Behaviour_ProjectileParabola>& s) {
  using T = Behaviour_ProjectileParabola;
  s.field("_target", &T::_target)
      .field("_startPoint", &T::_startPoint)
      .field("_parabolaResolution", &T::_parabolaResolution)
      .field("_useFixedTime", &T::_useFixedTime)
      .field("_StopOnCollision", &T::_StopOnCollision)
      .field("_lineRenderer", &T::_lineRenderer)
      .field("_useLineRenderer", &T::_useLineRenderer)
      .field("_flightTime", &T::_flightTime)
      .field("_parabolaDivider", &T::_parabolaDivider);
  s.op("SetTarget", &T::SetTarget).op("SetStartPoint", &T::SetStartPoint);
}

void Behaviour_ProjectileParabola::SetTarget(SceneObject* t) { _target = t ? &t->transform() : nullptr; }
void Behaviour_ProjectileParabola::SetStartPoint(SceneObject* s) { _startPoint = s ? &s->transform() : nullptr; }

void Behaviour_ProjectileParabola::onFrame() {
  if (!_target || !_startPoint) return;
  compute(_startPoint->position(), _target->position());
  if (_useLineRenderer)
    if (PolylineRenderer* line = _lineRenderer.get()) line->setPoints(_trajectory);
}

void Behaviour_ProjectileParabola::compute(Vec3 start, Vec3 target) {
  // Unless the time is fixed, the divider acts as a speed along the straight line: a distance of
  // 10 with a divider of 5 flies for 2 seconds.
  const float T = _useFixedTime ? _flightTime : (target - start).length() / _parabolaDivider;
  _trajectory.clear();
  _trajectory.push_back(start);
  // A zero or broken flight time has no arc to draw: the line goes straight to the target.
  if (!(T > 0) || !std::isfinite(T)) {
    _trajectory.push_back(target);
    return;
  }
  Vec3 flat = target - start;
  flat.y = 0;
  PhysicsWorld& world = runtime().system<PhysicsWorld>();
  const float g = std::fabs(world.gravity().y);
  const float flatLength = flat.length();
  // A target straight above or below has no horizontal direction, and the test avoids dividing by
  // its zero length.
  Vec3 velocity = flatLength > 0 ? flat * (1 / flatLength) * (flatLength / T) : Vec3{};
  // Solves dy = vy * T - g * T * T / 2 for vy. With dy 0, T 2 and g 10, vy is 10: the arc is 5
  // high at t = 1 and back to 0 at t = 2.
  velocity.y = (target.y - start.y) / T + g * 0.5f * T;
  for (int i = 1; i < _parabolaResolution; ++i) {
    const float t = float(i) / float(_parabolaResolution) * T;
    const Vec3 p = start + velocity * t + Vec3{0, -0.5f * g * t * t, 0};
    if (_StopOnCollision) {
      // The ray runs along the straight piece from the last stored point to the new one, so a
      // higher resolution makes the test follow the curve more closely.
      const Vec3 from = _trajectory.back();
      const Vec3 step = p - from;
      const float length = step.length();
      if (length > 0)
        if (auto hit = world.raycast(from, step * (1 / length), length, kAllLayers, false)) {
          _trajectory.push_back(hit->point);
          return;
        }
    }
    _trajectory.push_back(p);
  }
  // The list now holds the start and the samples between. The target is added as given, not
  // computed, so rounding cannot shift the end. A resolution of 3 gives four points; 1 gives a
  // straight line.
  if (int(_trajectory.size()) >= _parabolaResolution) _trajectory.push_back(target);
}

}  // namespace qv
