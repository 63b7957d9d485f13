#pragma once
// A sky that fades from `_bottom` at the horizon to `_top` overhead. Its
// children are horizontal bands (quads, one above the other, in order from
// the bottom); on creation each band's own material copy is tinted with its
// step of the fade, so one shared material serves every band.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_VLM_SkyGradient : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_SkyGradient>& s);

  // The colour of band `index` of `count`, from the bottom.
  Color bandColor(int index, int count) const;

  void onCreate() override;

 private:
  Color _top{0.33f, 0.58f, 0.92f, 1};
  Color _bottom{0.86f, 0.93f, 0.99f, 1};
};

}  // namespace qv
