/*
 * Keeps a running multiplier and raises OnChangeMultiplier with the new value after each operation
 * that writes it. The one-step operations go through AddMultiplier, which like ChangeMultiplier
 * ends in changed().
 */
#include "economy/Behaviour_Multiplier.h"

#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_Multiplier::describe(Schema<Behaviour_Multiplier>& s) {
  s.field("_maxMultiplier", &Behaviour_Multiplier::_maxMultiplier)
      .field("_minMultiplier", &Behaviour_Multiplier::_minMultiplier)
      .field("_currentMultiplier", &Behaviour_Multiplier::_currentMultiplier);
  s.hook("OnChangeMultiplier", &Behaviour_Multiplier::OnChangeMultiplier)
      .hook("OnStopMultiplier", &Behaviour_Multiplier::OnStopMultiplier);
  s.op("ChangeMultiplier", &Behaviour_Multiplier::ChangeMultiplier)
      .op("AddMultiplier", &Behaviour_Multiplier::AddMultiplier)
      .op("IncreaseMultiplier", &Behaviour_Multiplier::IncreaseMultiplier)
      .op("DecreaseMultiplier", &Behaviour_Multiplier::DecreaseMultiplier)
      .op("StopMultiplier", &Behaviour_Multiplier::StopMultiplier);
}

void Behaviour_Multiplier::changed() { OnChangeMultiplier.raise(_currentMultiplier); }

void Behaviour_Multiplier::ChangeMultiplier(float value) {
  _currentMultiplier = value;
  changed();
}

// The event is raised even when amount is 0.
void Behaviour_Multiplier::AddMultiplier(float amount) {
  _currentMultiplier += amount;
  changed();
}

// From the default of 3 this gives 4 and raises the event with 4, although _maxMultiplier is 3 by
// default.
void Behaviour_Multiplier::IncreaseMultiplier() { AddMultiplier(1); }
void Behaviour_Multiplier::DecreaseMultiplier() { AddMultiplier(-1); }
// Leaves _currentMultiplier as it was, so a listener that wants another value after the stop has
// to set it.
void Behaviour_Multiplier::StopMultiplier() { OnStopMultiplier.raise(); }

}  // namespace qv
