#pragma once
// Joints as Bullet constraints (internal): made when both bodies are in the
// world, their anchors kept in each body's frame.
#include <memory>
#include <vector>

namespace qv {

struct WorldParts;
struct WorldState;
struct PhysicsEntry;
struct JointLink;
class RigidBody;
class SixDofJoint;

class WorldJoints {
 public:
  explicit WorldJoints(WorldParts& parts);
  ~WorldJoints();

  void add(SixDofJoint& j);
  void remove(SixDofJoint& j);
  void changed(SixDofJoint& j, bool framesOnly);
  JointLink* linkOf(const SixDofJoint& j) const;
  // Makes the joints that wait for it and moves the anchors that changed.
  void apply();
  // The joints of a body that (re)entered the world are made again.
  void bodyCame(const RigidBody& rb);
  // A body that leaves idles its joints.
  void dropJointsOf(PhysicsEntry& e);
  // A body's frame moved (its centre of mass): its joints' anchors follow.
  void framesMoved(const PhysicsEntry& e);
  // The world goes: its joints leave Bullet and their components the world.
  void release();

 private:
  void build(JointLink& link);
  void setFrames(JointLink& link);

  WorldParts& w_;
  WorldState& s_;
  std::vector<std::unique_ptr<JointLink>> links_;
};

}  // namespace qv
