#pragma once
// Inertia of a body's compound shape per unit of mass, its children weighed by
// their volumes (internal to the physics world: building a body and moving a
// collider between bodies both need it).
#include <memory>
#include <vector>

#include "platform/runtime/Math.h"

class btCollisionShape;
class btCompoundShape;

namespace qv {

Vec3 compoundInertia(const std::vector<std::unique_ptr<btCollisionShape>>& shapes, const btCompoundShape& compound,
                     const std::vector<float>& volumes);

}  // namespace qv
