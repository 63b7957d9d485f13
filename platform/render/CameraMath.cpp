#include "platform/render/CameraMath.h"

#include <cmath>

namespace qv {
namespace {
// A point in the camera's plane has no projection; a tiny depth of the same
// sign keeps the result finite instead of infinite or NaN.
float safeDepth(float z) {
  constexpr float kMin = 1e-6f;
  if (std::fabs(z) >= kMin) return z;
  return z < 0 ? -kMin : kMin;
}
}  // namespace

CameraProjection::CameraProjection(Vec3 position, Quat rotation, const CameraLens& lens, Rect pixelRect)
    : position_(position), rotation_(rotation.normalized()), lens_(lens), rect_(pixelRect) {
  if (rect_.width <= 0) rect_.width = 1;
  if (rect_.height <= 0) rect_.height = 1;
  halfHeightPerDepth_ = std::tan(lens_.fieldOfView * kDegToRad * 0.5f);
}

Vec3 CameraProjection::toViewport(Vec3 local) const {
  float halfH, halfW;
  if (lens_.orthographic) {
    halfH = lens_.orthographicSize;
    halfW = halfH * aspect();
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
  }
  float z = safeDepth(local.z);
  halfH = halfHeightPerDepth_ * z;
  halfW = halfH * aspect();
  return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vec3 CameraProjection::fromViewport(Vec3 v) const {
  float halfH = lens_.orthographic ? lens_.orthographicSize : halfHeightPerDepth_ * v.z;
  float halfW = halfH * aspect();
  return {(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
}

Vec3 CameraProjection::worldToViewport(Vec3 world) const {
  return toViewport(rotation_.inverse() * (world - position_));
}

Vec3 CameraProjection::worldToScreen(Vec3 world) const {
  Vec3 v = worldToViewport(world);
  return {rect_.x + v.x * rect_.width, rect_.y + v.y * rect_.height, v.z};
}

Vec3 CameraProjection::viewportToWorld(Vec3 viewport) const {
  return position_ + rotation_ * fromViewport(viewport);
}

Vec3 CameraProjection::screenToWorld(Vec3 s) const {
  return viewportToWorld({(s.x - rect_.x) / rect_.width, (s.y - rect_.y) / rect_.height, s.z});
}

Ray CameraProjection::viewportPointToRay(Vec2 v) const {
  Vec3 nearPoint = viewportToWorld({v.x, v.y, lens_.nearClip});
  if (lens_.orthographic) return {nearPoint, (rotation_ * Vec3::forward()).normalized()};
  return {nearPoint, (nearPoint - position_).normalized()};
}

Ray CameraProjection::screenPointToRay(Vec2 s) const {
  return viewportPointToRay({(s.x - rect_.x) / rect_.width, (s.y - rect_.y) / rect_.height});
}

Mat4 CameraProjection::view() const {
  // Our cameras look down +z; GL's view space looks down -z, so flip z after
  // moving the world into the camera's frame. x and y are untouched, so
  // nothing is mirrored on screen.
  Mat4 flip = Mat4::scaling({1, 1, -1});
  Mat4 toCamera = Mat4::rotation(rotation_.inverse()) * Mat4::translation(-position_);
  return flip * toCamera;
}

Mat4 CameraProjection::projection() const {
  if (lens_.orthographic) return Mat4::orthographic(lens_.orthographicSize, aspect(), lens_.nearClip, lens_.farClip);
  return Mat4::perspective(lens_.fieldOfView, aspect(), lens_.nearClip, lens_.farClip);
}

}  // namespace qv
