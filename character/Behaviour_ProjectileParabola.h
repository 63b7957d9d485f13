#pragma once
// The ballistic arc from a start point to a target, recomputed every frame
// and optionally drawn as a line; it can stop at the first obstacle.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class PolylineRenderer;

class Behaviour_ProjectileParabola : public Component {
 public:
  static void describe(Schema<Behaviour_ProjectileParabola>& s);

  void onFrame() override;

  void SetTarget(SceneObject* newTarget);
  void SetStartPoint(SceneObject* newStartPoint);
  const std::vector<Vec3>& trajectory() const { return _trajectory; }

  Ref<Transform> _target;
  Ref<Transform> _startPoint;
  int _parabolaResolution = 3;
  bool _useFixedTime = false;
  bool _StopOnCollision = false;
  Ref<PolylineRenderer> _lineRenderer;
  bool _useLineRenderer = false;
  float _flightTime = 1;
  float _parabolaDivider = 1;
  std::vector<Vec3> _trajectory;

 private:
  void compute(Vec3 start, Vec3 target);
};

}  // namespace qv
