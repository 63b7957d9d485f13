#pragma once
// A sphere collider; the largest axis of the object's world scale scales it.
#include "platform/physics/Collider.h"

namespace qv {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  // A negative radius is refused with an error.
  void setRadius(float r);
  Bounds bounds() const override;
  // An authored size below zero is reported and replaced by the default.
  void onCreate() override;
  static void describe(Schema<SphereCollider>& s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  float volume(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace qv
