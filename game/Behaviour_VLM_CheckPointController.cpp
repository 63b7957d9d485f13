/*
 * Keeps one world position and shifts the rig so that the body lands on it. Creation seeds the
 * position, SetCheckPoint overwrites it and LoadCheckPoint only reads it, so a second return leads
 * to the same place.
 */
#include "game/Behaviour_VLM_CheckPointController.h"

#include "platform/physics/RigidBody.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_CheckPointController::describe(Schema<Behaviour_VLM_CheckPointController>& s) {
  s.field("_checkPoint", &Behaviour_VLM_CheckPointController::_checkPoint);
  s.op("LoadCheckPoint", &Behaviour_VLM_CheckPointController::LoadCheckPoint);
}

void Behaviour_VLM_CheckPointController::onCreate() { _checkPoint = transform().position(); }

void Behaviour_VLM_CheckPointController::SetCheckPoint(Vec3 position) { _checkPoint = position; }

void Behaviour_VLM_CheckPointController::LoadCheckPoint() {
  Transform* rig = transform().parent() ? transform().parent() : &transform();
  // The shift is measured from the body, not from the rig's origin. A body at (5, 1, 0) with a
  // checkpoint at (2, 3, 0) gives (-3, 2, 0).
  rig->translate(_checkPoint - transform().position());
  // Walked in place: a respawn happens in play, where building a list would allocate.
  rig->object().visit([](SceneObject& o) {
    for (auto& c : o.components())
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && !rb->destroyed()) {
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
      }
  });
}

}  // namespace qv
