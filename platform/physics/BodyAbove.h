#pragma once
// The nearest enabled body on an object or its parents: the body a solid
// collider there moves with (internal to the physics world).
namespace qv {

class RigidBody;
class SceneObject;

RigidBody* bodyAbove(SceneObject& o);

}  // namespace qv
