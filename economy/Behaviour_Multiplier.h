#pragma once
// A changeable multiplier that announces every change. The bounds are editor
// values for designers; no operation clamps the multiplier to them.
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_Multiplier : public Component {
 private:
  float _maxMultiplier = 3;
  float _minMultiplier = 0;
  float _currentMultiplier = 3;

 public:
  EventHook<float> OnChangeMultiplier;
  EventHook<> OnStopMultiplier;

  static void describe(Schema<Behaviour_Multiplier>& s);

  float currentMultiplier() const { return _currentMultiplier; }
  void ChangeMultiplier(float value);
  void AddMultiplier(float amount);
  void IncreaseMultiplier();
  void DecreaseMultiplier();
  void StopMultiplier();

 private:
  void changed();
};

}  // namespace qv
