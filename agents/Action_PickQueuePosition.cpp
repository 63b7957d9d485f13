/*
 * Runs the leaves that queue agents and walk them to a point. Action_PickQueuePosition::start puts
 * the agent on a shared list keyed by id, and update turns the agent's index there into a spot
 * behind the queue's root. The leaves pass results through the blackboard: two of them write its
 * move position, and Action_MoveToPosition reads it and drives the path mover. A tree must
 * therefore run one of the writers before the mover leaf. Agents leave a queue through
 * RemoveFirstFromQueue at the front or through dispose from any place.
 */
#include "agents/Action_PickQueuePosition.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/bt/BehaviourTree.h"
#include "platform/nav/PathMover.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Statics.h"
#include "platform/runtime/Transform.h"

namespace qv {

namespace {
Transform* lookUp(const std::string& id) {
  GameManager* gm = GameManager::instance.get();
  SceneObject* o = gm ? gm->GetObjectOfId(id) : nullptr;
  return o ? &o->transform() : nullptr;
}
}  // namespace

// The lambda behind the static bool runs on the first call only, so the reset hook that empties
// the registry is added once however often this is called.
Action_PickQueuePosition::Registry& Action_PickQueuePosition::queueTransforms() {
  static Registry registry;
  static const bool reset = [] {
    Statics::onReset("Action_PickQueuePosition", [] { registry.clear(); });
    return true;
  }();
  (void)reset;
  return registry;
}

// Dead references are purged first, so the front is a live agent and an emptied list counts as an
// empty queue.
Transform* Action_PickQueuePosition::RemoveFirstFromQueue(const std::string& queueId) {
  auto it = queueTransforms().find(queueId);
  if (it == queueTransforms().end()) return nullptr;
  QueueList& q = it->second;
  std::erase_if(q, [](const Ref<Transform>& t) { return !t.alive(); });  // agents gone meanwhile hold no place
  if (q.empty()) return nullptr;
  Transform* front = q.front().get();
  q.erase(q.begin());
  return front;
}

// Reached through dispose. An agent already taken off the front is not found and the list stays as
// it is; one erase is enough because start refuses to add an agent twice.
void Action_PickQueuePosition::RemoveFromQueue(BtContext& ctx) {
  if (!list || !ctx.transform) return;
  auto it = std::find_if(list->begin(), list->end(), [&](const Ref<Transform>& t) { return t.get() == ctx.transform; });
  if (it != list->end()) list->erase(it);
}

void Action_PickQueuePosition::start(BtContext& ctx) {
  if (!queueRoot) {
    Transform* root = lookUp(id);
    if (!root) return;
    queueRoot = root;
  }
  // A std::map keeps its entries in place when others are inserted, so the pointer kept in list
  // survives new queues being created.
  QueueList& registryList = queueTransforms()[id];
  if (!list) list = &registryList;
  if (std::none_of(list->begin(), list->end(), [&](const Ref<Transform>& t) { return t.get() == ctx.transform; }))
    list->push_back(ctx.transform);
}

// Without a root the node fails, so the tree never walks the agent to a place it does not have.
BtStatus Action_PickQueuePosition::update(BtContext& ctx) {
  Transform* root = queueRoot.get();
  if (!root || !list) return BtStatus::Failure;
  // Purging before counting closes the gaps left by dead agents, so those behind them move up.
  std::erase_if(*list, [](const Ref<Transform>& t) { return !t.alive(); });
  int i = -1;
  for (size_t k = 0; k < list->size(); ++k)
    if ((*list)[k].get() == ctx.transform) i = int(k);
  ctx.transform->setRotation(Quat::lookRotation(root->forward()));
  // Index 0 stands on the root itself. With the root at (0, 0, 10) facing (0, 0, 1), index 2 gives
  // (0, 0, 8).
  ctx.blackboard->setMovePosition(root->position() - root->forward() * float(i));
  return BtStatus::Success;
}

void Action_SetMovePositionToTransform::start(BtContext&) {
  if (!transform) transform = lookUp(id);
}

BtStatus Action_SetMovePositionToTransform::update(BtContext& ctx) {
  Transform* t = transform.get();
  if (!t) return BtStatus::Failure;
  ctx.blackboard->setMovePosition(t->position());
  return BtStatus::Success;
}

BtStatus Action_MoveToPosition::update(BtContext& ctx) {
  PathMover* mover = ctx.object ? ctx.object->getComponent<PathMover>() : nullptr;
  if (!mover || !ctx.blackboard->hasMovePosition) return BtStatus::Failure;
  const Vec3 goal = ctx.blackboard->movePosition;
  mover->setDestination(goal);
  Vec3 d = goal - ctx.transform->position();
  // Height is dropped so a goal above or below the agent can still be reached: an offset of (0.2,
  // 1.5, 0.1) measures about 0.22, inside the default reach of 0.3.
  d.y = 0;
  return d.length() <= reach ? BtStatus::Success : BtStatus::Running;
}

void registerAgentTreeLeaves() {
  BtLeaves::add("Action_PickQueuePosition", [](const BtNodeSpec& form) {
    auto n = std::make_unique<Action_PickQueuePosition>();
    n->id = form.id;
    return n;
  });
  BtLeaves::add("Action_SetMovePositionToTransform", [](const BtNodeSpec& form) {
    auto n = std::make_unique<Action_SetMovePositionToTransform>();
    n->id = form.id;
    return n;
  });
  BtLeaves::add("Action_MoveToPosition", [](const BtNodeSpec& form) {
    auto n = std::make_unique<Action_MoveToPosition>();
    // This leaf takes its reach from the form's seconds value; zero or less keeps the default.
    if (form.seconds > 0) n->reach = form.seconds;
    return n;
  });
}

}  // namespace qv
