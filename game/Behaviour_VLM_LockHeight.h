#pragma once
// Keeps its object from sinking below another object's height. Without a
// target it does nothing.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_VLM_LockHeight : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_LockHeight>& s);

  void setTarget(Transform* target) { _target = target; }

  void onFrame() override;

 private:
  Ref<Transform> _target;
};

}  // namespace qv
