/*
 * Moves the main camera by the drag of the first finger whose set flag is on. onFirstFrame()
 * stores the camera's transform and starting position, and onFrame() does no panning without that
 * transform. Once a swipe passes the threshold, hasSwiped stays true until no finger is set, so
 * small movements later in the same touch still pan. Each axis of the move is then tested by
 * itself against limits measured from the start.
 */
#include "character/Behaviour_PanCameraMove.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {

// The camera never moves partly toward a limit: a move that would reach or pass one is dropped.
float limited(float position, float move, float start, float positive, float negative) {
  // With a start of 0 and a limit of 10, a camera at 9.5 refuses a move of 0.6 but accepts 0.4.
  // Setting both limits of an axis to 0 locks it.
  if (position + move >= start + positive) move = 0;
  if (position + move <= start - negative) move = 0;
  return move;
}

}  // namespace

void Behaviour_PanCameraMove::describe(Schema<Behaviour_PanCameraMove>& s) {
  using T = Behaviour_PanCameraMove;
  s.field("movementSpeed", &T::movementSpeed)
      .field("FromScreenXTo", &T::FromScreenXTo)
      .field("FromScreenYTo", &T::FromScreenYTo)
      .field("positiveMovementLimit", &T::positiveMovementLimit)
      .field("negativeMovementLimit", &T::negativeMovementLimit);
}

void Behaviour_PanCameraMove::onFirstFrame() {
  if (Camera* cam = Camera::main()) {
    cameraTransform = &cam->transform();
    cameraStartPosition = cam->transform().position();
  } else {
    Log::error("Behaviour_PanCameraMove on '" + name() + "' needs a main camera");
  }
}

void Behaviour_PanCameraMove::onFrame() {
  // A smoothed frame time keeps one long frame from jerking the camera.
  smoothDelta_ = smoothDelta_ > 0 ? smoothDelta_ + (time().delta - smoothDelta_) * 0.2f : time().delta;
  Transform* cam = cameraTransform.get();
  if (!cam) return;
  const TouchInput& touch = runtime().system<InputState>().touchInput();
  const Finger* finger = nullptr;
  for (const Finger& f : touch.fingers())
    if (f.set) {
      finger = &f;
      break;
    }
  if (!finger) {
    hasSwiped = false;
    return;
  }
  if (finger->swipeScreenDelta().length() > touch.swipeThreshold) hasSwiped = true;
  if (!hasSwiped) return;
  const Vec2 d = finger->scaledDelta();
  const float k = smoothDelta_ * movementSpeed;
  // The minus sign moves the camera against the finger, so the scene seems to follow it. With a
  // delta of (10, 0), a smoothed time of 0.02 and a speed of 0.1, k is 0.002 and the default axes
  // give a move of -0.02 along x.
  const Vec3 w = (FromScreenXTo * d.x + FromScreenYTo * d.y) * -k;
  const Vec3 p = cam->position();
  const Vec3& s = cameraStartPosition;
  const Vec3 move{limited(p.x, w.x, s.x, positiveMovementLimit.x, negativeMovementLimit.x),
                  limited(p.y, w.y, s.y, positiveMovementLimit.y, negativeMovementLimit.y),
                  limited(p.z, w.z, s.z, positiveMovementLimit.z, negativeMovementLimit.z)};
  cam->setPosition(p + move);
}

}  // namespace qv
