/*
 * Repeats a test and a small correction across frames: TryToZoomOut checks the positions below
 * this object, widen adds one degree and starts a routine, and that routine calls TryToZoomOut
 * again at the end of the frame. The chain ends when nothing is outside or the lens can go no
 * wider.
 */
#include "components/Behaviour_FitChildsIntoCamera.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {

// Every transform below `t`, inactive ones included.
template <class F>
void forEachBelow(const Transform& t, F&& f) {
  for (Transform* child : t.children()) {
    f(*child);
    forEachBelow(*child, f);
  }
}

}  // namespace

void Behaviour_FitChildsIntoCamera::describe(Schema<Behaviour_FitChildsIntoCamera>& s) {
  using T = Behaviour_FitChildsIntoCamera;
  s.field("_mode", &T::_mode).field("_camera", &T::_camera).field("_vCam", &T::_vCam);
  s.op("TryToZoomOut", &T::TryToZoomOut);
}

void Behaviour_FitChildsIntoCamera::onFirstFrame() { TryToZoomOut(); }

bool Behaviour_FitChildsIntoCamera::anyChildOutside(const Camera& camera) const {
  bool outside = false;
  forEachBelow(transform(), [&](const Transform& t) {
    // The walk has no early exit, so once one transform is outside the rest are passed over
    // without projecting them.
    if (outside) return;
    const Vec3 v = camera.worldToViewport(t.position());
    // Only the transform's own position is tested; a mesh reaching beyond it does not count.
    outside = std::fabs(v.x) > 1 || std::fabs(v.y) > 1;
  });
  return outside;
}

void Behaviour_FitChildsIntoCamera::TryToZoomOut() {
  // The main camera is looked up only when none is set, and is then kept for the retries.
  if (!_camera) _camera = Camera::main();
  Camera* camera = _camera.get();
  if (!camera) {
    Log::error("Behaviour_FitChildsIntoCamera on '" + name() + "' needs a camera and the scene has no main camera");
    return;
  }
  if (anyChildOutside(*camera)) widen(*camera);
}

void Behaviour_FitChildsIntoCamera::widen(Camera& camera) {
  if (_mode != ZoomOutMode::FOV) return;
  // A view that cannot widen further would retry forever; it stops at the widest lens.
  if (VirtualCamera* v = _vCam.get()) {
    // An assigned virtual camera is widened in place of the real one, yet the test still projects
    // through the real one, which must take its view from the virtual camera for the widening to
    // have an effect.
    if (!Camera::validFieldOfView(v->fieldOfView() + 1)) return;
    v->setFieldOfView(v->fieldOfView() + 1);
  } else {
    if (!Camera::validFieldOfView(camera.fieldOfView() + 1)) return;
    camera.setFieldOfView(camera.fieldOfView() + 1);
  }
  startRoutine(retryAtEndOfFrame());
}

Routine Behaviour_FitChildsIntoCamera::retryAtEndOfFrame() {
  co_await endOfFrame();
  TryToZoomOut();
}

}  // namespace qv
