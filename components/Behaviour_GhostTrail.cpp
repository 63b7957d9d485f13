#include "components/Behaviour_GhostTrail.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipStateMachine.h"
#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/ObjectCopy.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_GhostTrail::describe(Schema<Behaviour_GhostTrail>& s) {
  using T = Behaviour_GhostTrail;
  s.field("_ghostActiveTime", &T::_ghostActiveTime)
      .field("_ghostCreationTime", &T::_ghostCreationTime)
      .field("_targetModel", &T::_targetModel)
      .field("_ghostMaterial", &T::_ghostMaterial)
      .report("afterImagesMade", &T::afterImagesMade);
  s.hook("onTrailEnabled", &T::onTrailEnabled).hook("onTrailDisabled", &T::onTrailDisabled);
  s.op("StartTrail", &T::StartTrail).op("StopTrail", &T::StopTrail).op("CreateGhost", &T::CreateGhost);
}

void Behaviour_GhostTrail::StartTrail() {
  // A second start restarts the period instead of running two repetitions.
  cancelCalls("CreateGhost");
  callRepeating("CreateGhost", _ghostCreationTime, _ghostCreationTime);
  onTrailEnabled.raise();
}

void Behaviour_GhostTrail::StopTrail() {
  cancelCalls("CreateGhost");
  onTrailDisabled.raise();
}

void Behaviour_GhostTrail::onDisable() { StopTrail(); }

void Behaviour_GhostTrail::CreateGhost() {
  SceneObject* model = _targetModel.get();
  if (!model) {
    Log::error("Behaviour_GhostTrail on '" + object().name() + "' has no target model to copy");
    return;
  }
  SceneObject& ghost = ObjectCopy::copy(*model, nullptr);
  ++made_;
  Transform& from = model->transform();
  ghost.transform().setPositionAndRotation(from.position(), from.rotation());
  ghost.transform().setLocalScale(from.lossyScale());
  // The copy keeps the pose it was made in: nothing of it may animate on.
  for (ClipPlayer* p : ghost.getComponentsInChildren<ClipPlayer>(true)) p->setEnabled(false);
  for (ClipStateMachine* m : ghost.getComponentsInChildren<ClipStateMachine>(true)) m->setEnabled(false);
  if (Drawable* renderer = ghost.getComponentInChildren<Drawable>(true)) {
    if (_ghostMaterial) renderer->setMaterial(_ghostMaterial);
  } else {
    Log::warning("Behaviour_GhostTrail on '" + object().name() + "': the copy of '" + model->name() + "' has no renderer");
  }
  // The ghost outlives the trail: it goes on its own time, whatever happens to this component.
  Ref<SceneObject> keep = &ghost;
  Runtime* rt = &runtime();
  rt->system<Tweens>().delayedCall(double(_ghostActiveTime), [keep, rt] {
    if (SceneObject* g = keep.get()) rt->destroy(*g);
  });
}

}  // namespace qv
