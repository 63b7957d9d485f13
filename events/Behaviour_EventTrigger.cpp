/*
 * Leads six physics callbacks, for contacts and overlaps, into detect. That method picks the hook
 * for the mode, filters the other object by layer and tag, and raises the hook at once or hands it
 * to a routine that waits first.
 */
#include "events/Behaviour_EventTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_EventTrigger::describe(Schema<Behaviour_EventTrigger>& s) {
  using T = Behaviour_EventTrigger;
  s.field("_layers", &T::_layers).field("_tag", &T::_tag).field("_delay", &T::_delay);
  s.hook("onTriggerEnter", &T::onTriggerEnter).hook("onTriggerStay", &T::onTriggerStay).hook("onTriggerExit", &T::onTriggerExit);
  s.field("globalName", &T::globalName).field("globalMode", &T::globalMode);
  s.op("LoadGlobalEvent", &T::LoadGlobalEvent);
}

void Behaviour_EventTrigger::LoadGlobalEvent() {}

void Behaviour_EventTrigger::onFirstFrame() {
  if (globalMode == GlobalMode::Load) callLater("LoadGlobalEvent", 0.1f);
}

EventHook<>& Behaviour_EventTrigger::hookFor(CollisionMode mode) {
  switch (mode) {
    case CollisionMode::Enter: return onTriggerEnter;
    case CollisionMode::Stay: return onTriggerStay;
    // Exit shares the final return, which also gives the function a result for a value outside the
    // enum.
    case CollisionMode::Exit: break;
  }
  return onTriggerExit;
}

bool Behaviour_EventTrigger::accepts(const SceneObject& other) const {
  // The default mask of -1 has every bit set, so no layer is turned away until a mask is chosen.
  if ((uint32_t(_layers) & layerBit(other.layer())) == 0) return false;
  // An empty tag means no tag filter.
  return _tag.empty() || other.compareTag(_tag);
}

// Ends reach disabled components and inactive objects as well (deactivating the trigger ends its
// contacts); a trigger that is switched off raises nothing, as it hears no begins then either.
void Behaviour_EventTrigger::detect(SceneObject* other, CollisionMode mode) {
  if (!isActiveAndEnabled()) return;
  EventHook<>& hook = hookFor(mode);
  // The pointer is tested before accepts dereferences it. These filters apply at the moment of
  // contact and are not repeated when a delayed raise comes due.
  if (hook.authoredCount() == 0 || !other || !accepts(*other)) return;
  if (_delay == 0) {
    hook.raise();
    return;
  }
  // Each accepted report starts a routine of its own, so a delayed stay hook fires once for every
  // stay reported, not once per contact.
  startRoutine(raiseLater(hook, _delay));
}

// The hook is held by reference across the wait. It is a member of this component, whose routines
// are dropped on destruction, so the reference does not outlive it.
Routine Behaviour_EventTrigger::raiseLater(EventHook<>& hook, float delay) {
  co_await seconds(delay);
  hook.raise();
}

void Behaviour_EventTrigger::onContactBegin(const Contact& c) { detect(c.object, CollisionMode::Enter); }
void Behaviour_EventTrigger::onContactStay(const Contact& c) { detect(c.object, CollisionMode::Stay); }
void Behaviour_EventTrigger::onContactEnd(const Contact& c) { detect(c.object, CollisionMode::Exit); }
void Behaviour_EventTrigger::onOverlapBegin(Collider& other) { detect(&other.object(), CollisionMode::Enter); }
void Behaviour_EventTrigger::onOverlapStay(Collider& other) { detect(&other.object(), CollisionMode::Stay); }
void Behaviour_EventTrigger::onOverlapEnd(Collider& other) { detect(&other.object(), CollisionMode::Exit); }

}  // namespace qv
