/*
 * Moves the character mover vertically every frame by a gravity value times the frame time. The
 * value comes from this component when custom gravity is on, otherwise from the physics world.
 */
#include "components/Behaviour_CharacterControllerGravity.h"

#include "platform/log/Log.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_CharacterControllerGravity::describe(Schema<Behaviour_CharacterControllerGravity>& s) {
  s.field("_useCustomGravity", &Behaviour_CharacterControllerGravity::_useCustomGravity)
      .field("_customGravity", &Behaviour_CharacterControllerGravity::_customGravity);
  s.op("SetCustomGravity", &Behaviour_CharacterControllerGravity::SetCustomGravity);
}

void Behaviour_CharacterControllerGravity::SetCustomGravity(float v) {
  // Setting a value also switches custom gravity on, so it applies from the next frame update.
  _useCustomGravity = true;
  _customGravity = v;
}

void Behaviour_CharacterControllerGravity::onFrame() {
  auto* mover = getComponent<CharacterMover>();
  if (!mover) {
    Log::error("Behaviour_CharacterControllerGravity on '" + name() + "' needs a CharacterMover on the same object");
    return;
  }
  float g = _customGravity;
  // Only the y part of world gravity is used, and it is read anew each frame, so later changes to
  // it are followed.
  if (!_useCustomGravity) g = runtime().system<PhysicsWorld>().gravity().y;
  // The sign is kept, so a downward pull must be negative: -10 over 0.02 s moves the character by
  // -0.2.
  mover->move({0, g * time().delta, 0});
}

}  // namespace qv
