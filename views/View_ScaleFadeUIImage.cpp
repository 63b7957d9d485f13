/*
 * Plays a grow-and-fade effect on a fresh copy of the target, leaving the target itself untouched.
 * Two tweens of equal length run on the copy, and the end of the scaling one destroys it.
 */
#include "views/View_ScaleFadeUIImage.h"

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"
#include "platform/scenes/ObjectCopy.h"

namespace qv {

void View_ScaleFadeUIImage::describe(Schema<View_ScaleFadeUIImage>& s) {
  using Self = View_ScaleFadeUIImage;
  s.field("_animationTime", &Self::_animationTime)
      .field("_targetScale", &Self::_targetScale)
      .field("_cloneTarget", &Self::_cloneTarget)
      .field("_imgColorReference", &Self::_imgColorReference);
  s.op("Play", &Self::Play);
}

void View_ScaleFadeUIImage::Play() {
  SceneObject* target = _cloneTarget.get();
  if (!target) {
    Log::error("View_ScaleFadeUIImage on " + object().path() + " has no clone target to play");
    return;
  }
  SceneObject& copy = ObjectCopy::copy(*target, target->transform().parent());
  UiImage* image = copy.getComponent<UiImage>();
  // Has to precede the fade set-up, which takes its end colour from the copy's current colour.
  if (image && _imgColorReference) image->color = _imgColorReference->color;
  // Lets the clone target be kept inactive as a template, since the copy is switched on here.
  copy.setActive(true);

  Tweens& tweens = runtime().system<Tweens>();
  // The copy may be gone before the callback runs, so it is held through a Ref and tested there.
  Ref<SceneObject> made = &copy;
  // The growth is bound to the copy's transform: a copy destroyed elsewhere simply ends it.
  tweens.scale(copy.transform(), _targetScale, _animationTime).onComplete([made] {
    if (SceneObject* o = made.get()) o->scene().runtime().destroy(*o);
  });
  // A copy without an image still grows and is removed; only the fade is skipped.
  if (!image) return;
  Ref<UiImage> img = image;
  Color clear = image->color;
  // Only alpha changes, so the image keeps its hue while fading.
  clear.a = 0;
  tweens.color([img] { return img->color; }, [img](Color c) { img->color = c; }, clear, _animationTime).tieTo(*image);
}

}  // namespace qv
