#pragma once
// Turning queued membership changes into Bullet objects (internal).
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

struct WorldParts;
struct WorldState;
struct PhysicsEntry;
class Collider;

class WorldBuild {
 public:
  explicit WorldBuild(WorldParts& parts);

  void applyStructure();
  void compact(PhysicsEntry& e);
  Vec3 frameOffsetOf(const PhysicsEntry& e, const std::vector<float>& volumes, Vec3 ownerScale) const;
  void setFilterAndMaterial(PhysicsEntry& e);
  void configureBody(PhysicsEntry& e);
  void refreshDamping();
  void addToBullet(PhysicsEntry& e);
  void removeFromBullet(PhysicsEntry& e);
  void wakeAround(PhysicsEntry& e);

 private:
  void place(Collider& c);
  void build(PhysicsEntry& e);
  void buildShape(PhysicsEntry& e);
  void makeObject(PhysicsEntry& e);

  WorldParts& w_;
  WorldState& s_;
  std::vector<float> volumes_;  // of the colliders of the shape being built
};

}  // namespace qv
