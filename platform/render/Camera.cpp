/*
 * Chooses which cameras draw and in what order, guards their lens values and builds their
 * projection. Enabling a camera adds it to the runtime's RenderRegistry, the list that main() and
 * enabledCameras() read, so a disabled camera appears in neither. Lens ranges are checked in two
 * places: the setters keep the old value on a bad one, while onCreate falls back to the defaults.
 * The projection is rebuilt from transform, lens and pixel rectangle on each call, so it cannot go
 * stale.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {
Camera* Camera::main() {
  Runtime* runtime = Runtime::current();
  const RenderRegistry* registry = runtime ? runtime->findSystem<RenderRegistry>() : nullptr;
  if (!registry) return nullptr;
  Camera* first = nullptr;
  // A tagged camera wins wherever it stands in the list; the first entry is remembered only as the
  // fallback.
  for (Camera* c : registry->cameras.items()) {
    if (c->object().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// Replaces whatever `out` held, leaving it empty without a registry. Only a strictly smaller depth
// moves forward, so depths 1, 0, 1 become 0, 1, 1 with the two equal cameras still in enabling
// order.
void Camera::enabledCameras(const Runtime& runtime, std::vector<Camera*>& out) {
  out.clear();
  if (const RenderRegistry* registry = runtime.findSystem<RenderRegistry>())
    out.assign(registry->cameras.items().begin(), registry->cameras.items().end());
  // Insertion sort: stable like stable_sort, but without its scratch buffer (no allocation per frame).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

void Camera::setFieldOfView(float degrees) {
  if (!validFieldOfView(degrees)) {
    Log::error("A camera's field of view must lie between 0 and 180 degrees, not " + std::to_string(degrees));
    return;
  }
  lens_.fieldOfView = degrees;
}

void Camera::setClipPlanes(float nearClip, float farClip) {
  // The negated test refuses NaN as well. Both planes arrive in one call because each is valid
  // only against the other: going from 0.3..1000 to 2000..5000 one at a time would fail if near
  // went first.
  if (!(nearClip > 0 && farClip > nearClip)) {
    Log::error("A camera needs 0 < near clip < far clip");
    return;
  }
  lens_.nearClip = nearClip;
  lens_.farClip = farClip;
}

void Camera::setOrthographicSize(float halfHeight) {
  if (!(halfHeight > 0)) {
    Log::error("A camera's orthographic size must be above 0");
    return;
  }
  lens_.orthographicSize = halfHeight;
}

Rect Camera::pixelRect() const {
  // Scales the normalized viewport to pixels: {0.5, 0, 0.5, 1} on a 1920 by 1080 screen gives
  // {960, 0, 960, 1080}.
  const Screen& s = runtime().project().screen;
  return {viewport_.x * float(s.width), viewport_.y * float(s.height), viewport_.width * float(s.width),
          viewport_.height * float(s.height)};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

CameraProjection Camera::projection() const {
  const Transform& t = transform();
  return CameraProjection(t.position(), t.rotation(), lens_, pixelRect());
}

void Camera::onCreate() { checkLens(); }

void Camera::checkLens() {
  const CameraLens defaults;
  auto refuse = [&](const std::string& what) { Log::error("Camera " + object().name() + ": " + what + "; the default is used"); };
  if (!validFieldOfView(lens_.fieldOfView)) {
    refuse("the field of view must lie between 0 and 180 degrees");
    lens_.fieldOfView = defaults.fieldOfView;
  }
  // The planes are reset as a pair, since one default beside one authored value could still be out
  // of order, such as near 2000 with the default far 1000.
  if (!(lens_.nearClip > 0 && lens_.farClip > lens_.nearClip)) {
    refuse("the clip planes need 0 < near < far");
    lens_.nearClip = defaults.nearClip;
    lens_.farClip = defaults.farClip;
  }
  if (!(lens_.orthographicSize > 0)) {
    refuse("the orthographic size must be above 0");
    lens_.orthographicSize = defaults.orthographicSize;
  }
}

void Camera::onEnable() { runtime().system<RenderRegistry>().cameras.add(this); }
void Camera::onDisable() { runtime().system<RenderRegistry>().cameras.remove(this); }

void CameraLens::describe(Schema<CameraLens>& s) {
  s.field("fieldOfView", &CameraLens::fieldOfView)
      .field("nearClip", &CameraLens::nearClip)
      .field("farClip", &CameraLens::farClip)
      .field("orthographic", &CameraLens::orthographic)
      .field("orthographicSize", &CameraLens::orthographicSize);
}

void Camera::describe(Schema<Camera>& s) {
  s.field("lens", &Camera::lens_)
      .field("clearMode", &Camera::clearMode)
      .field("clearColor", &Camera::clearColor)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask);
}

}  // namespace qv
