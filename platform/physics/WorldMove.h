#pragma once
// A solid collider moving from one body's shape to another's (internal).
#include <memory>
#include <vector>

class btCollisionShape;

namespace qv {

struct WorldParts;
struct WorldState;
struct PhysicsEntry;
class Collider;

class WorldMove {
 public:
  explicit WorldMove(WorldParts& parts);

  void moveCollider(Collider& c);

 private:
  std::unique_ptr<btCollisionShape> takeOutOfBody(Collider& c, PhysicsEntry& from);
  void putIntoBody(Collider& c, PhysicsEntry& to, std::unique_ptr<btCollisionShape> shape);
  void refit(PhysicsEntry& e);
  void fitCompound(PhysicsEntry& e);

  WorldParts& w_;
  WorldState& s_;
  std::vector<float> volumes_;  // of the colliders of the body being refitted
};

}  // namespace qv
