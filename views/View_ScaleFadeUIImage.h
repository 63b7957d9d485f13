#pragma once
// A one-shot "pop": each Play makes a copy of the clone target beside it,
// grows the copy to the target scale while its image fades out, and removes
// the copy when the growth ends. Plays overlap freely.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiImage.h"

namespace qv {

template <class T>
class Schema;

class View_ScaleFadeUIImage : public Component {
 public:
  static void describe(Schema<View_ScaleFadeUIImage>& s);

  void Play();

  float animationTime() const { return _animationTime; }
  void setAnimationTime(float seconds) { _animationTime = seconds; }
  Vec3 targetScale() const { return _targetScale; }
  void setTargetScale(Vec3 scale) { _targetScale = scale; }
  SceneObject* cloneTarget() const { return _cloneTarget.get(); }
  void setCloneTarget(SceneObject* target) { _cloneTarget = target; }
  UiImage* imgColorReference() const { return _imgColorReference.get(); }
  void setImgColorReference(UiImage* image) { _imgColorReference = image; }

 private:
  float _animationTime = 0.5f;
  Vec3 _targetScale{2, 2, 2};
  Ref<SceneObject> _cloneTarget;
  Ref<UiImage> _imgColorReference;
};

}  // namespace qv
