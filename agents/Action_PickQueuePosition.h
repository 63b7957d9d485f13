#pragma once
// Behaviour-tree leaf: joins the named queue and sets the move position to
// the agent's place in it, one world unit behind the one in front. The queues
// are shared by every node; a releaser takes agents off the front.
#include <map>
#include <string>
#include <vector>

#include "platform/bt/BtNode.h"
#include "platform/runtime/Ref.h"

namespace qv {

class Transform;

class Action_PickQueuePosition : public BtNode {
 public:
  using QueueList = std::vector<Ref<Transform>>;
  using Registry = std::map<std::string, QueueList>;

  std::string id;
  Ref<Transform> queueRoot;
  QueueList* list = nullptr;

  static Registry& queueTransforms();
  // Takes the front agent out of the queue; null when the queue is empty or unknown.
  static Transform* RemoveFirstFromQueue(const std::string& queueId);
  void RemoveFromQueue(BtContext& ctx);

  void dispose(BtContext& ctx) override { RemoveFromQueue(ctx); }

 protected:
  void start(BtContext& ctx) override;
  BtStatus update(BtContext& ctx) override;
};

// Behaviour-tree leaf: sets the move position to a scene object found by id.
class Action_SetMovePositionToTransform : public BtNode {
 public:
  std::string id;
  Ref<Transform> transform;

 protected:
  void start(BtContext& ctx) override;
  BtStatus update(BtContext& ctx) override;
};

// Behaviour-tree leaf: walks the agent to the move position with its path
// mover; Running on the way, Success within `reach` of it, Failure without a
// move position or a mover.
class Action_MoveToPosition : public BtNode {
 public:
  float reach = 0.3f;

 protected:
  BtStatus update(BtContext& ctx) override;
};

// Makes the leaves above known to behaviour-tree files.
void registerAgentTreeLeaves();

}  // namespace qv
