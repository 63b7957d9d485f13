#pragma once
// An upright capsule moved by displacements: it slides along solid colliders
// instead of entering them, climbs ledges up to `stepOffset` and walks on
// slopes up to `slopeLimit`. It is a collider of its own (triggers see it,
// rays hit it, dynamic bodies bump into it) and is never moved by the world.
#include "platform/physics/CapsuleCollider.h"

namespace qv {

class CharacterMover : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  float slopeLimit() const { return slopeLimit_; }  // degrees
  void setSlopeLimit(float degrees);
  float stepOffset() const { return stepOffset_; }
  void setStepOffset(float height);
  float skinWidth() const { return skinWidth_; }
  void setSkinWidth(float width);

  // Moves by `displacement` as far as the colliders allow and reports where
  // the capsule touched something on the way.
  MoveFlags move(Vec3 displacement);
  bool isGrounded() const { return hasFlag(flags_, MoveFlags::Below); }
  MoveFlags collisionFlags() const { return flags_; }
  // The last move's actual displacement over the time it covered (the
  // physics step inside a step, else the frame time).
  Vec3 velocity() const { return velocity_; }

  Bounds bounds() const override;
  // An authored size below zero is reported and replaced by the default.
  void onCreate() override;
  static void describe(Schema<CharacterMover>& s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  float volume(Vec3 scale) const override;
  bool isMover() const override { return true; }

 private:
  capsule::Size worldSize() const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.02f;
  MoveFlags flags_ = MoveFlags::None;
  Vec3 velocity_{};
};

}  // namespace qv
