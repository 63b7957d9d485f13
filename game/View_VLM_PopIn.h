#pragma once
// Makes a panel arrive instead of appearing: each time it is switched on it
// grows from `_fromScale` to its full size over `_time` seconds with a small
// overshoot.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class View_VLM_PopIn : public Component {
 public:
  static void describe(Schema<View_VLM_PopIn>& s);

  void onEnable() override;

 private:
  float _fromScale = 0.6f;
  float _time = 0.35f;
};

}  // namespace qv
