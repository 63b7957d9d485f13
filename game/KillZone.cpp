/*
 * Reacts to an overlap by tag, then hands the player over to its checkpoint controller.
 */
#include "game/KillZone.h"

#include "game/Behaviour_VLM_CheckPointController.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/schema/Schema.h"

namespace qv {

void KillZone::describe(Schema<KillZone>&) {}

void KillZone::onOverlapBegin(Collider& other) {
  SceneObject& o = other.object();
  if (!o.compareTag("Player")) return;
  // The controller is looked up on the very object that owns the collider, so a tagged child
  // without one only logs the error.
  auto* controller = o.getComponent<Behaviour_VLM_CheckPointController>();
  if (!controller) {
    Log::error("KillZone on '" + name() + "': the player '" + o.name() + "' has no Behaviour_VLM_CheckPointController");
    return;
  }
  controller->LoadCheckPoint();
}

}  // namespace qv
