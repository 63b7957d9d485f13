#pragma once
// Puts its object on the agents' target list on its first frame and takes it
// off when disabled or destroyed; carries the object's weight for weighted draws.
#include <cstdint>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_TargetSubscribe : public Component {
 public:
  static void describe(Schema<Behaviour_TargetSubscribe>& s);

  int32_t _weight = 0;

  int32_t weight() const { return _weight; }
  void SetWeight(int newWeight) { _weight = newWeight; }

  void onFirstFrame() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace qv
