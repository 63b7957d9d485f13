#pragma once
// A cylinder with hemispherical ends along one local axis. `height` includes
// both ends, so a height below twice the radius makes a sphere.
#include "platform/physics/Collider.h"

namespace qv {

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  CapsuleAxis direction() const { return direction_; }
  void setDirection(CapsuleAxis axis);
  Bounds bounds() const override;
  // An authored size below zero is reported and replaced by the default.
  void onCreate() override;
  static void describe(Schema<CapsuleCollider>& s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  float volume(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

// Geometry shared with the character mover.
namespace capsule {
struct Size {
  float radius;
  float height;  // full height, at least twice the radius
};
// World size of a capsule along `axis` (0 x, 1 y, 2 z) at a world scale.
Size scaled(float radius, float height, int axis, Vec3 scale);
std::unique_ptr<btCollisionShape> make(Size size, int axis);
float volume(Size size);
// Bounds of a capsule centred at `center`, turned by `rotation`.
Bounds bounds(Size size, int axis, Vec3 center, Quat rotation);
}  // namespace capsule

}  // namespace qv
