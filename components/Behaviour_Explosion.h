#pragma once
// Pushes rigid bodies away: one impulse per collider within the radius, so a
// body with several colliders in range is pushed once for each of them.
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_Explosion : public Component {
 public:
  static void describe(Schema<Behaviour_Explosion>& s);

  // The direction's components are random in [-1, 1] where the flags say so.
  void AddExplosion();
  void Explode(Vec3 direction);

  void set(float force, Vec3 direction, float radius, int32_t layerMask) {
    _force = force;
    _direction = direction;
    _radius = radius;
    _layer = layerMask;
  }
  void setRandom(bool x, bool y, bool z) {
    _randomX = x;
    _randomY = y;
    _randomZ = z;
  }

 private:
  float _force = 0;
  Vec3 _direction{};
  float _radius = 0;
  int32_t _layer = -1;
  bool _randomX = false;
  bool _randomY = false;
  bool _randomZ = false;
  // Editor-only display of the radius.
  bool _showGizmo = false;
  Color _gizmoColor{1, 0, 0, 0.3f};
};

}  // namespace qv
