/*
 * Releases agents from the front of a shared queue and passes each one on. The queue's name comes
 * from the Behaviour_ID on the same object, the agent from Action_PickQueuePosition, and the
 * released object then goes to the hook and to the tree change.
 */
#include "agents/Behaviour_QueueReleaser.h"

#include "agents/Action_PickQueuePosition.h"
#include "core/Behaviour_ID.h"
#include "platform/bt/BehaviourTreeRunner.h"
#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_QueueReleaser::describe(Schema<Behaviour_QueueReleaser>& s) {
  using T = Behaviour_QueueReleaser;
  s.field("_treeToSetOnRemove", &T::_treeToSetOnRemove);
  s.hook("OnRemoveFromQueue", &T::OnRemoveFromQueue);
  s.op("ReleaseFirstOnQueue", &T::ReleaseFirstOnQueue)
      .op("ReleaseFromQueue", &T::ReleaseFromQueue)
      .op("TrySetNewTreeOnRemove", &T::TrySetNewTreeOnRemove);
}

void Behaviour_QueueReleaser::ReleaseFirstOnQueue() {
  Behaviour_ID* id = getComponent<Behaviour_ID>();
  if (!id) {
    Log::error("Behaviour_QueueReleaser on '" + name() + "' needs a Behaviour_ID naming its queue");
    return;
  }
  Transform* removed = Action_PickQueuePosition::RemoveFirstFromQueue(id->ID());
  if (!removed) return;
  // The agent is already off the queue when listeners run. The new tree is set after them, so it
  // replaces one a listener may have set.
  OnRemoveFromQueue.raise(&removed->object());
  TrySetNewTreeOnRemove(&removed->object());
}

// Zero or a negative amount releases nothing. An amount above the queue's length is allowed, since
// calls on an empty queue return without raising the hook.
void Behaviour_QueueReleaser::ReleaseFromQueue(int amount) {
  for (int i = 0; i < amount; ++i) ReleaseFirstOnQueue();
}

void Behaviour_QueueReleaser::TrySetNewTreeOnRemove(SceneObject* target) {
  if (!target || !_treeToSetOnRemove) return;
  if (auto* runner = target->getComponent<BehaviourTreeRunner>()) runner->SetTree(_treeToSetOnRemove);
}

}  // namespace qv
