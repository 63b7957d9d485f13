#pragma once
// Gives the model on its object one colour of its list, at random.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Drawable;

class Behaviour_ColorChanger : public Component {
 private:
  std::vector<Color> _colors;
  Ref<Drawable> _objRenderer;

 public:
  static void describe(Schema<Behaviour_ColorChanger>& s);

  void onFirstFrame() override;

  void setColors(std::vector<Color> colors) { _colors = std::move(colors); }
};

}  // namespace qv
