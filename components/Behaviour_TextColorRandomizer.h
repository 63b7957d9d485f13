#pragma once
// Fades a text label through a list of colours, at most switchSpeed per
// second on each channel, and round again.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_TextColorRandomizer : public Component {
 public:
  static void describe(Schema<Behaviour_TextColorRandomizer>& s);

  void onFirstFrame() override;
  void onFrame() override;

  float switchSpeed = 1;
  std::vector<Color> colorRange;
  Color currentColor{1, 1, 1, 1};
  int currentColorID = 0;

 private:
  void apply();
};

}  // namespace qv
