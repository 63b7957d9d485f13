#pragma once
// Shrinks the hammer while it is being reset and grows it back when the reset
// ends, each with a short tween of the local scale. The two tweens do not
// cancel each other; every event starts a new one.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_VLM_HammerRotation;

class Behaviour_VLM_HammerScaling : public Component {
 public:
  static constexpr double kScaleTime = 0.1;

  static void describe(Schema<Behaviour_VLM_HammerScaling>& s);

  // Tweens this object's local scale to `targetScale` over 0.1 s.
  void Scale(Vec3 targetScale);

  void setHammerRotation(Behaviour_VLM_HammerRotation* hammer);
  Vec3 retractScale() const { return _retractScale; }

  void onFirstFrame() override;
  void onDestroy() override;

 private:
  void shrink();
  void grow();

  Ref<Behaviour_VLM_HammerRotation> _hammerRotation;
  Vec3 _retractScale{0.5f, 0.5f, 0.5f};
};

}  // namespace qv
