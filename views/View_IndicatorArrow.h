#pragma once
// An arrow at the edge of the screen pointing towards a target in the scene
// while the target is off screen (within the border counts as off screen).
#include "platform/events/EventHook.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace qv {

template <class T>
class Schema;

class View_IndicatorArrow : public Component {
 private:
  bool _disableWhenTargetOnScreen = true;
  float _borderSize = 50;
  Ref<Transform> _targetTransform;
  Ref<UiRect> _arrowRectTransform;
  Ref<UiImage> _arrowImage;
  Ref<Camera> _mainCamera;
  Vec3 _targetScreePoint{};

 public:
  EventHook<> _onArrowEnabled;
  EventHook<> _onArrowDisabled;

  static void describe(Schema<View_IndicatorArrow>& s);

  void onCreate() override;
  void onFrame() override;

  void SetTarget(Transform* newTarget) { _targetTransform = newTarget; }
  void SetTarget(SceneObject* newTarget) { SetTarget(newTarget ? &newTarget->transform() : nullptr); }
  Transform* TargetTransform() const { return _targetTransform.get(); }
  Vec3 targetScreenPoint() const { return _targetScreePoint; }
  void configure(UiRect* arrow, UiImage* image, Camera* camera, float border = 50, bool hideOnScreen = true) {
    _arrowRectTransform = arrow;
    _arrowImage = image;
    _mainCamera = camera;
    _borderSize = border;
    _disableWhenTargetOnScreen = hideOnScreen;
  }
  // One frame's work, for a target set in code before the frame runs.
  void UpdateArrow();
};

}  // namespace qv
