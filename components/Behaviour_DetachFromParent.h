#pragma once
// When enabled, after a delay, detaches its object from its parent, keeping
// its world placement.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_DetachFromParent : public Component {
 public:
  static void describe(Schema<Behaviour_DetachFromParent>& s);

  void setDelay(float delay) { _delay = delay; }

  void onEnable() override;

 private:
  Routine detachLater();

  float _delay = 0;
};

}  // namespace qv
