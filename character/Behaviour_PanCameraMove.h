#pragma once
// Pans the main camera against a one-finger drag, within limits around where
// it started; a touch pans only once it has moved past the swipe threshold.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_PanCameraMove : public Component {
 public:
  static void describe(Schema<Behaviour_PanCameraMove>& s);

  void onFirstFrame() override;
  void onFrame() override;

  float movementSpeed = 0.1f;
  Vec3 FromScreenXTo{1, 0, 0};
  Vec3 FromScreenYTo{0, 0, 1};
  Vec3 positiveMovementLimit{10, 10, 10};
  Vec3 negativeMovementLimit{10, 10, 10};
  Ref<Transform> cameraTransform;
  Vec3 cameraStartPosition;
  bool hasSwiped = false;

 private:
  float smoothDelta_ = 0;
};

}  // namespace qv
