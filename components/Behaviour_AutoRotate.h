#pragma once
// Spins its object about its own axes, every frame through its transform or,
// in rigid-body mode, every physics step through the body's angular velocity.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class RigidBody;

class Behaviour_AutoRotate : public Component {
 public:
  static void describe(Schema<Behaviour_AutoRotate>& s);

  Vec3 speedAndDirections{};  // degrees per second about each local axis
  bool rigidbodyMode = false;
  bool randomizeStart = false;
  Ref<RigidBody> rb;

  Vec3 currentSpeedAndDirection() const { return speedAndDirections; }
  void setCurrentSpeedAndDirection(Vec3 v) { speedAndDirections = v; }

  void onCreate() override;
  void onEnable() override;
  void onFrame() override;
  void onPhysicsStep() override;
};

}  // namespace qv
