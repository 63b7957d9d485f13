#pragma once
// Components joining and leaving a physics world (internal).
#include <cstdint>

namespace qv {

struct WorldParts;
struct WorldState;
struct PhysicsEntry;
enum class EntryKind : uint8_t;
class Collider;
class RigidBody;
class SceneObject;

class WorldMembers {
 public:
  explicit WorldMembers(WorldParts& parts);

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void reshape(Collider& c);
  void addBody(RigidBody& rb);
  void removeBody(RigidBody& rb);
  void bodyChanged(RigidBody& rb, bool reAdd);
  // Takes a collider out of its entry; it keeps its id and its pairs.
  void detach(Collider& c);
  void rehomeUnder(SceneObject& root);
  void markDirty(PhysicsEntry& e);
  PhysicsEntry& newEntry(EntryKind kind, SceneObject& owner);
  void deleteEntry(PhysicsEntry& e);

 private:
  WorldParts& w_;
  WorldState& s_;
  uint32_t nextColliderId_ = 1;
};

}  // namespace qv
