#pragma once
// Lets the front agents of its queue go, one at a time, and can hand each
// released agent a new behaviour tree. Its queue is the one named by the ID
// of the Behaviour_ID on its own object.
#include <memory>

#include "platform/bt/BehaviourTree.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

class Behaviour_QueueReleaser : public Component {
 public:
  static void describe(Schema<Behaviour_QueueReleaser>& s);

  std::shared_ptr<BehaviourTree> _treeToSetOnRemove;
  EventHook<SceneObject*> OnRemoveFromQueue;

  void ReleaseFirstOnQueue();
  void ReleaseFromQueue(int amount);
  void TrySetNewTreeOnRemove(SceneObject* target);
};

}  // namespace qv
