/*
 * Passes a respawn position to the controller on the tagged object that enters. The zone keeps no
 * record of visits, so a later entry replaces an earlier checkpoint, even in a zone already
 * passed.
 */
#include "game/Behaviour_VLM_CheckPoint.h"

#include "game/Behaviour_VLM_CheckPointController.h"
#include "platform/physics/Collider.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_CheckPoint::describe(Schema<Behaviour_VLM_CheckPoint>& s) {
  s.field("_spawnPoint", &Behaviour_VLM_CheckPoint::_spawnPoint);
}

void Behaviour_VLM_CheckPoint::onOverlapBegin(Collider& other) {
  SceneObject& o = other.object();
  if (!o.compareTag("Player")) return;
  auto* controller = o.getComponent<Behaviour_VLM_CheckPointController>();
  if (!controller) return;
  Transform* spawn = _spawnPoint.get();
  controller->SetCheckPoint(spawn ? spawn->position() : transform().position());
}

}  // namespace qv
