/*
 * Gives the rigid bodies found in a sphere around the object an impulse. AddExplosion builds the
 * direction from the settings and passes it to Explode, which can also be called with a direction
 * of the caller's own. All bodies of one explosion get the same direction, wherever they stand
 * relative to the centre.
 */
#include "components/Behaviour_Explosion.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_Explosion::describe(Schema<Behaviour_Explosion>& s) {
  using T = Behaviour_Explosion;
  s.field("_force", &T::_force)
      .field("_direction", &T::_direction)
      .field("_radius", &T::_radius)
      .field("_layer", &T::_layer)
      .field("_randomX", &T::_randomX)
      .field("_randomY", &T::_randomY)
      .field("_randomZ", &T::_randomZ)
      .field("_showGizmo", &T::_showGizmo)
      .field("_gizmoColor", &T::_gizmoColor);
  s.op("AddExplosion", &T::AddExplosion);
}

void Behaviour_Explosion::AddExplosion() {
  Random& random = runtime().random();
  const bool flags[3] = {_randomX, _randomY, _randomZ};
  Vec3 direction;
  // The result is not normalized, so its length scales the push: with only x random, drawn as 0.5,
  // and a direction of (0, 1, 0), a force of 10 gives the impulse (5, 10, 0).
  for (int axis = 0; axis < 3; ++axis) direction[axis] = flags[axis] ? random.range(-1.0f, 1.0f) : _direction[axis];
  Explode(direction);
}

void Behaviour_Explosion::Explode(Vec3 direction) {
  PhysicsWorld& world = runtime().system<PhysicsWorld>();
  // The default layer value of -1 becomes a mask with every bit set.
  for (Collider* c : world.overlapSphere(transform().position(), _radius, uint32_t(_layer)))
    if (RigidBody* rb = c->attachedRigidBody()) rb->addForce(direction * _force, ForceMode::Impulse);
}

}  // namespace qv
