#include "game/Behaviour_VLM_SwingTrail.h"

#include "components/Behaviour_GhostTrail.h"
#include "platform/physics/RigidBody.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_SwingTrail::describe(Schema<Behaviour_VLM_SwingTrail>& s) {
  using T = Behaviour_VLM_SwingTrail;
  s.field("_body", &T::_body)
      .field("_trail", &T::_trail)
      .field("_minSpeed", &T::_minSpeed)
      .report("trailRunning", &T::trailRunning)
      .report("trailStarts", &T::trailStarts);
}

void Behaviour_VLM_SwingTrail::onFirstFrame() {
  // The trail's repetition gets its room in the trail's timed calls with the level, and the
  // trail its copies of the head, so that the first fast swing allocates nothing.
  if (Behaviour_GhostTrail* trail = _trail.get()) {
    trail->reserveCalls(1);
    trail->prepareCopies();
  }
}

void Behaviour_VLM_SwingTrail::onPhysicsStep() {
  RigidBody* body = _body.get();
  Behaviour_GhostTrail* trail = _trail.get();
  if (!body || !trail) return;
  bool fast = body->angularVelocity().length() >= _minSpeed;
  if (fast == _running) return;
  _running = fast;
  if (fast) {
    ++_starts;
    trail->StartTrail();
  } else {
    trail->StopTrail();
  }
}

void Behaviour_VLM_SwingTrail::onDisable() {
  if (!_running) return;
  _running = false;
  if (Behaviour_GhostTrail* trail = _trail.get()) trail->StopTrail();
}

}  // namespace qv
