#pragma once
// A gravity of the body's own, added every physics step on top of whatever
// else acts on the body.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class RigidBody;

class Behaviour_VLM_CustomGravity : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_CustomGravity>& s);

  float gravity() const { return _gravity; }
  void setGravity(float g) { _gravity = g; }

  void onPhysicsStep() override;

 private:
  RigidBody* _rb() const;

  float _gravity = -6;
};

}  // namespace qv
