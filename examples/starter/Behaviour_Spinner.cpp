#include "Behaviour_Spinner.h"

#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace starter {

void Behaviour_Spinner::describe(qv::Schema<Behaviour_Spinner>& s) {
  using T = Behaviour_Spinner;
  s.field("_degreesPerSecond", &T::_degreesPerSecond).field("_turns", &T::_turns);
  s.hook("OnTurn", &T::OnTurn);
  s.op("Reverse", &T::Reverse);
}

void Behaviour_Spinner::onFrame() {
  const float step = _degreesPerSecond * time().delta;
  transform().rotate({0, step, 0});
  // Counted apart from the rotation, which wraps and cannot tell one turn from the next.
  sinceTurn_ += std::abs(step);
  while (sinceTurn_ >= 360) {
    sinceTurn_ -= 360;
    ++_turns;
    OnTurn.raise();
  }
}

}  // namespace starter
