#pragma once
// Runs the object's own copy of a behaviour tree, one tick per frame.
#include <memory>

#include "platform/bt/BehaviourTree.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class BehaviourTreeRunner : public Component {
 public:
  static void describe(Schema<BehaviourTreeRunner>& s);

  std::shared_ptr<BehaviourTree> tree;

  // Aborts every running node of the current tree, lets it go and installs
  // and starts a copy of `newTree` for this object (none: the runner idles).
  void SetTree(std::shared_ptr<BehaviourTree> newTree);
  Blackboard& blackboard() { return blackboard_; }
  BtNode* root() const { return root_.get(); }
  BtStatus lastStatus() const { return last_; }

  void onFirstFrame() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  void release();
  BtContext context();

  std::unique_ptr<BtNode> root_;
  Blackboard blackboard_;
  BtStatus last_ = BtStatus::Running;
  bool installed_ = false;
};

}  // namespace qv
