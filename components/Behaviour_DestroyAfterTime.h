#pragma once
// When enabled, after a while in game time, deactivates or destroys its
// object. The countdown is a routine of this component: deactivating the
// object drops it, and enabling the object again starts a new one.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_DestroyAfterTime : public Component {
 public:
  static void describe(Schema<Behaviour_DestroyAfterTime>& s);

  float timeToDestroy = 0;
  bool justDisable = false;

  void onEnable() override;

 private:
  Routine countdown();
};

}  // namespace qv
