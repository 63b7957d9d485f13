#pragma once
// Raises its hook a fixed time of game time after each enabling; disabling cancels the wait, and
// the next enabling starts it over with the current time.
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_TimedEvent final : public Component {
 public:
  EventHook<> _event;

  static void describe(Schema<Behaviour_TimedEvent>& s);
  void onEnable() override;
  void onDisable() override;

  float timeToCall() const { return _timeToCall; }
  void SetTimeToCall(float newtime) { _timeToCall = newtime; }
  void CallEvent() { _event.raise(); }

 private:
  float _timeToCall = 0;
};

}  // namespace qv
