/*
 * Owns the live node tree built from the shared tree data and ticks it each frame. Nodes receive a
 * context made afresh for each call, pointing at this object and its blackboard.
 */
#include "platform/bt/BehaviourTreeRunner.h"

#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void BehaviourTreeRunner::describe(Schema<BehaviourTreeRunner>& s) { s.field("tree", &BehaviourTreeRunner::tree); }

BtContext BehaviourTreeRunner::context() { return {&object(), &transform(), &blackboard_}; }

void BehaviourTreeRunner::release() {
  if (!root_) return;
  BtContext ctx = context();
  // Running nodes get their stop first, then all nodes let go of what they hold, while the context
  // is still usable.
  root_->abort(ctx);
  root_->dispose(ctx);
  root_.reset();
}

void BehaviourTreeRunner::SetTree(std::shared_ptr<BehaviourTree> newTree) {
  release();
  tree = std::move(newTree);
  // Keeps the first frame from rebuilding a tree that was set earlier, which would lose its
  // progress.
  installed_ = true;
  blackboard_ = {};
  if (!tree) return;
  std::string error;
  root_ = buildTree(tree->root, error);
  if (!root_) Log::error("BehaviourTreeRunner on '" + name() + "' cannot run its tree:\n" + error);
}

void BehaviourTreeRunner::onFirstFrame() {
  if (!installed_) SetTree(tree);
}

void BehaviourTreeRunner::onFrame() {
  if (!root_) return;
  BtContext ctx = context();
  last_ = root_->tick(ctx);
}

void BehaviourTreeRunner::onDestroy() { release(); }

}  // namespace qv
