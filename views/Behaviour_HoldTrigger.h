#pragma once
// A trigger zone that counts down while a matching object stays inside and
// fires when the countdown reaches zero. Every matching object inside adds
// its own time each physics step.
#include <cstdint>
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class Collider;

class Behaviour_HoldTrigger : public Component {
 private:
  bool _autoReset = true;
  bool _resetOnExit = true;
  float _timeToTrigger = 0;
  std::string _requiredTag;
  int32_t _requiredLayer = -1;
  float _remainingTime = 0;

 public:
  EventHook<> OnUpdate;
  EventHook<> OnTrigger;
  EventHook<> OnStart;
  EventHook<> OnReset;

  static void describe(Schema<Behaviour_HoldTrigger>& s);

  void onFirstFrame() override;
  void onOverlapBegin(Collider& other) override;
  void onOverlapStay(Collider& other) override;
  void onOverlapEnd(Collider& other) override;

  void AddTimeProgress(float amount);
  void ResetTimer();

  float timeToTrigger() const { return _timeToTrigger; }
  void setTimeToTrigger(float seconds) { _timeToTrigger = seconds; }
  float remainingTime() const { return _remainingTime; }
  void configure(float seconds, bool autoReset, bool resetOnExit, std::string tag = "") {
    _timeToTrigger = seconds;
    _autoReset = autoReset;
    _resetOnExit = resetOnExit;
    _requiredTag = std::move(tag);
  }

 private:
  bool matches(const Collider& other) const;
};

}  // namespace qv
