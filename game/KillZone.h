#pragma once
// A trigger volume that sends the player back to the last checkpoint. Other
// objects pass through untouched.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class KillZone : public Component {
 public:
  static void describe(Schema<KillZone>& s);

  void onOverlapBegin(Collider& other) override;
};

}  // namespace qv
