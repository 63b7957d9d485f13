#pragma once
// Detects a two-finger pinch and samples, at most every 0.1 s, how much the
// distance between the fingers changed (positive when spreading).
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
struct Finger;

class Behaviour_PinchInput : public Component {
 public:
  static void describe(Schema<Behaviour_PinchInput>& s);

  void onFirstFrame() override;
  void onDestroy() override;

  void Setup() { _inClamp = false; }
  void StartClamp();
  void DisableClamp();
  float clampValue() const { return _clampValue; }

  float _clampValue = 0;
  bool _inClamp = false;
  bool _inDelayCall = false;
  bool _isFirtTouch = true;
  float _lastClamp = 0;
  EventHook<> onClampEnter;
  EventHook<> onClampExit;

 private:
  void CheckClamp(const std::vector<Finger>& fingers);
  void EndInput(const Finger& finger);
  void sample(const Finger& a, const Finger& b);
  Routine reopenSampleSlot();
  bool subscribed_ = false;
};

}  // namespace qv
