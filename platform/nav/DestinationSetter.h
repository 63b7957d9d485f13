#pragma once
// Hands the path mover on its object the position of a destination object
// every frame; with no destination (or one that is gone) it does nothing.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Transform;

class DestinationSetter : public Component {
 public:
  static void describe(Schema<DestinationSetter>& s);

  Ref<Transform> target;

  void onFrame() override;
};

}  // namespace qv
