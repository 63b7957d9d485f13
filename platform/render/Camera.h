#pragma once
// A camera component: its object's transform is the pose, its lens and the
// screen give the projection. Plain math, so projections work headless.
#include "platform/render/CameraMath.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

enum class CameraClear { Color, DepthOnly, Nothing };

class Camera final : public Component {
 public:
  // The scene's main camera: the first enabled camera (in enabling order) on
  // an object tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  // Enabled cameras of a runtime, in drawing order (depth, then enabling order).
  static void enabledCameras(const Runtime& runtime, std::vector<Camera*>& out);

  // Out-of-range values are refused (logged) and the old ones kept.
  float fieldOfView() const { return lens_.fieldOfView; }
  void setFieldOfView(float degrees);
  float nearClip() const { return lens_.nearClip; }
  float farClip() const { return lens_.farClip; }
  void setClipPlanes(float nearClip, float farClip);
  bool orthographic() const { return lens_.orthographic; }
  void setOrthographic(bool on) { lens_.orthographic = on; }
  float orthographicSize() const { return lens_.orthographicSize; }
  void setOrthographicSize(float halfHeight);
  const CameraLens& lens() const { return lens_; }
  static bool validFieldOfView(float degrees) { return degrees > 0 && degrees < 180; }

  // Part of the screen drawn into, 0 to 1 from the bottom left.
  Rect viewport() const { return viewport_; }
  void setViewport(Rect normalized) { viewport_ = normalized; }
  Rect pixelRect() const;
  float aspect() const;

  CameraClear clearMode = CameraClear::Color;
  Color clearColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;       // cameras draw in ascending depth
  int cullingMask = -1;  // layers drawn, one bit per layer

  CameraProjection projection() const;
  Vec3 worldToScreen(Vec3 world) const { return projection().worldToScreen(world); }
  Vec3 worldToViewport(Vec3 world) const { return projection().worldToViewport(world); }
  Vec3 screenToWorld(Vec3 screen) const { return projection().screenToWorld(screen); }
  Vec3 viewportToWorld(Vec3 viewport) const { return projection().viewportToWorld(viewport); }
  Ray screenPointToRay(Vec2 screen) const { return projection().screenPointToRay(screen); }
  Ray viewportPointToRay(Vec2 viewport) const { return projection().viewportPointToRay(viewport); }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void describe(Schema<Camera>& s);

 private:
  // Authored lens values arrive unchecked; onCreate checks them once.
  void checkLens();

  CameraLens lens_;
  Rect viewport_{0, 0, 1, 1};
};

}  // namespace qv
