/*
 * Links the rotation component's two reset events to scale tweens: listeners added on the first
 * frame lead from the reset's begin to shrink and from its end to grow, and both go through Scale.
 * onDestroy takes the same two listeners off again. With no hammer referenced nothing is
 * subscribed, and the scale changes only when Scale is called directly.
 */
#include "game/Behaviour_VLM_HammerScaling.h"

#include "game/Behaviour_VLM_HammerRotation.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_VLM_HammerScaling::describe(Schema<Behaviour_VLM_HammerScaling>& s) {
  s.field("_hammerRotation", &Behaviour_VLM_HammerScaling::_hammerRotation)
      .field("_retractScale", &Behaviour_VLM_HammerScaling::_retractScale);
}

void Behaviour_VLM_HammerScaling::setHammerRotation(Behaviour_VLM_HammerRotation* hammer) { _hammerRotation = hammer; }

void Behaviour_VLM_HammerScaling::Scale(Vec3 targetScale) {
  runtime().system<Tweens>().scale(transform(), targetScale, kScaleTime);
}

void Behaviour_VLM_HammerScaling::onFirstFrame() {
  Behaviour_VLM_HammerRotation* hammer = _hammerRotation.get();
  if (!hammer) return;
  hammer->OnResetingPosition.addListener(Delegate<void()>(this, &Behaviour_VLM_HammerScaling::shrink));
  hammer->OnResetingFinished.addListener(Delegate<void()>(this, &Behaviour_VLM_HammerScaling::grow));
}

// The hammer may outlive this component: leave its hooks without dead entries.
void Behaviour_VLM_HammerScaling::onDestroy() {
  Behaviour_VLM_HammerRotation* hammer = _hammerRotation.get();
  if (!hammer) return;
  hammer->OnResetingPosition.removeListener(Delegate<void()>(this, &Behaviour_VLM_HammerScaling::shrink));
  hammer->OnResetingFinished.removeListener(Delegate<void()>(this, &Behaviour_VLM_HammerScaling::grow));
}

void Behaviour_VLM_HammerScaling::shrink() { Scale(_retractScale); }

// The target is a fixed scale of one on every axis, not the scale the object had before it shrank,
// so an object authored at another size ends at one after a reset.
void Behaviour_VLM_HammerScaling::grow() { Scale({1, 1, 1}); }

}  // namespace qv
