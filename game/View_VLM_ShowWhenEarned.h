#pragma once
// Offers something only when there is something to offer: each time it is
// switched on (with the win panel) `_target` is shown when coins were earned
// in this scene (coins above the manager's start coins) and hidden otherwise.
// The win panel's "Double it" needs coins to double.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

class View_VLM_ShowWhenEarned : public Component {
 public:
  static void describe(Schema<View_VLM_ShowWhenEarned>& s);

  void onEnable() override;

 private:
  Ref<SceneObject> _target;
};

}  // namespace qv
