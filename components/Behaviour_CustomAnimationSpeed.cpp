/*
 * Hands the configured speed to the ClipPlayer on the same object, which is looked up anew at each
 * application, so one added or replaced between two enablings is picked up.
 */
#include "components/Behaviour_CustomAnimationSpeed.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_CustomAnimationSpeed::describe(Schema<Behaviour_CustomAnimationSpeed>& s) {
  s.field("_customSpeed", &Behaviour_CustomAnimationSpeed::_customSpeed);
}

void Behaviour_CustomAnimationSpeed::onEnable() {
  // The first enabling comes before the first frame, which applies the speed itself.
  if (started()) apply();
}

void Behaviour_CustomAnimationSpeed::onFirstFrame() { apply(); }

void Behaviour_CustomAnimationSpeed::apply() {
  ClipPlayer* player = getComponent<ClipPlayer>();
  if (!player) {
    Log::error("Behaviour_CustomAnimationSpeed on '" + object().name() + "' needs a ClipPlayer on the same object");
    return;
  }
  // The speed goes to the clip that is the default at this moment; choosing another default later
  // needs a new application.
  player->setSpeed(player->defaultClip, _customSpeed);
}

}  // namespace qv
