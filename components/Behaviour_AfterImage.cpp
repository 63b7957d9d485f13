#include "components/Behaviour_AfterImage.h"

#include "components/Behaviour_GhostTrail.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_AfterImage::describe(Schema<Behaviour_AfterImage>& s) {
  s.report("showing", &Behaviour_AfterImage::showing).op("End", &Behaviour_AfterImage::End);
}

void Behaviour_AfterImage::show(Behaviour_GhostTrail& trail, float lifetime) {
  trail_ = &trail;
  showing_ = true;
  // A hidden image has nothing pending; cancelling anyway keeps one end per showing.
  cancelCalls("End");
  callLater("End", lifetime);
}

void Behaviour_AfterImage::End() {
  if (!showing_) return;
  showing_ = false;
  if (Behaviour_GhostTrail* trail = trail_.get()) trail->takeBack(*this);
  else runtime().destroy(object());
}

}  // namespace qv
