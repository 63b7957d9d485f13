#pragma once
// A box collider; its size is in the object's local space and the object's
// world scale applies to it.
#include "platform/physics/Collider.h"

namespace qv {

class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }
  // Negative sizes are refused with an error.
  void setSize(Vec3 size);
  Bounds bounds() const override;
  // An authored size below zero is reported and replaced by the default.
  void onCreate() override;
  static void describe(Schema<BoxCollider>& s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  float volume(Vec3 scale) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace qv
