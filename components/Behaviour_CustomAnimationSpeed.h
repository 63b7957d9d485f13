#pragma once
// Plays the object's default animation clip at a speed of its own. The speed
// is applied on the first frame and at every enabling; a later change of
// `customSpeed` waits for the next enabling.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_CustomAnimationSpeed : public Component {
 public:
  static void describe(Schema<Behaviour_CustomAnimationSpeed>& s);

  float customSpeed() const { return _customSpeed; }
  void setCustomSpeed(float speed) { _customSpeed = speed; }

  void onEnable() override;
  void onFirstFrame() override;

  float _customSpeed = 1;

 private:
  void apply();
};

}  // namespace qv
