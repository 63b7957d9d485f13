// The vector helpers that ask the physics world.
#include "core/Extension_Vector3.h"
#include "platform/physics/PhysicsWorld.h"

namespace qv {

bool Extension_Vector3::IsPositionInCollider(Vec3 position, float radius) {
  Runtime* runtime = Runtime::current();
  if (!runtime) return false;
  Collider* hit = nullptr;
  return runtime->system<PhysicsWorld>().overlapSphereInto(position, radius, &hit, 1) > 0;
}

}  // namespace qv
