#pragma once
// The projection of one camera as plain math, usable without a window: a pose,
// a lens and the pixel rectangle the camera draws into.
//
// Conventions: a camera looks along its own +z with +x to the right and +y up.
// Screen points are pixels with the origin at the bottom left of the screen;
// viewport points run from 0 to 1 across the camera's rectangle. The z of a
// projected point is its depth along the camera's forward axis, in world
// units: negative behind the camera, where x and y come out mirrored, as a
// projection through the camera's centre gives them.
#include "platform/render/Mat4.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ray.h"

namespace qv {

template <class T>
class Schema;

struct CameraLens {
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units

  static void describe(Schema<CameraLens>& s);
};

class CameraProjection {
 public:
  CameraProjection(Vec3 position, Quat rotation, const CameraLens& lens, Rect pixelRect);

  float aspect() const { return rect_.width / rect_.height; }
  const Rect& pixelRect() const { return rect_; }

  Vec3 worldToScreen(Vec3 world) const;
  Vec3 worldToViewport(Vec3 world) const;
  Vec3 screenToWorld(Vec3 screen) const;      // z: depth in front of the camera
  Vec3 viewportToWorld(Vec3 viewport) const;  // z: depth in front of the camera
  // From the near plane through the point; the direction has unit length.
  Ray screenPointToRay(Vec2 screen) const;
  Ray viewportPointToRay(Vec2 viewport) const;

  // World to GL view space (looking down -z) and view to clip space.
  Mat4 view() const;
  Mat4 projection() const;
  Mat4 viewProjection() const { return projection() * view(); }

 private:
  Vec3 toViewport(Vec3 cameraLocal) const;
  Vec3 fromViewport(Vec3 viewport) const;  // camera-local point

  Vec3 position_;
  Quat rotation_;
  CameraLens lens_;
  Rect rect_;
  float halfHeightPerDepth_;  // tan(fov / 2)
};

}  // namespace qv
