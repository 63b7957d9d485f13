#pragma once
// Spins its object about its own z axis at 100 × speed degrees per second.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Rotator : public Component {
 public:
  static void describe(Schema<Rotator>& s);

  float speed = 3;

  void onFrame() override;
};

}  // namespace qv
