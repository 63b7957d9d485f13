/*
 * Drives the node life cycle and the composite rules. A parent ticks its children from its own
 * update, so one tick at the root travels down to the active leaf and its status comes back up.
 * Composites remember their position between ticks and reset it in start.
 */
#include "platform/bt/BtNode.h"

#include "platform/runtime/Runtime.h"

namespace qv {

BtStatus BtNode::tick(BtContext& ctx) {
  if (!started_) {
    started_ = true;
    start(ctx);
  }
  const BtStatus s = update(ctx);
  if (s != BtStatus::Running) {
    // Cleared before stop runs, so stop is not entered again if it leads to an abort of this node.
    started_ = false;
    stop(ctx);
  }
  return s;
}

void BtNode::abort(BtContext& ctx) {
  if (!started_) return;
  started_ = false;
  stop(ctx);
}

void BtComposite::abort(BtContext& ctx) {
  // Children stop before their parent; those not started ignore the call.
  for (auto& c : children_) c->abort(ctx);
  BtNode::abort(ctx);
}

void BtComposite::dispose(BtContext& ctx) {
  for (auto& c : children_) c->dispose(ctx);
}

BtStatus BtSequence::update(BtContext& ctx) {
  // Resumes at the child left running, and goes through several children in one tick if they
  // succeed at once.
  while (current_ < children_.size()) {
    const BtStatus s = children_[current_]->tick(ctx);
    if (s == BtStatus::Running) return s;
    if (s == BtStatus::Failure) return s;
    ++current_;
  }
  return BtStatus::Success;
}

BtStatus BtSelector::update(BtContext& ctx) {
  while (current_ < children_.size()) {
    const BtStatus s = children_[current_]->tick(ctx);
    if (s != BtStatus::Failure) return s;
    ++current_;
  }
  return BtStatus::Failure;
}

void BtRepeat::start(BtContext& ctx) {
  BtComposite::start(ctx);
  done_ = 0;
}

BtStatus BtRepeat::update(BtContext& ctx) {
  if (children_.empty() || count_ == 0) return BtStatus::Success;
  const BtStatus s = children_[0]->tick(ctx);
  if (s == BtStatus::Running) return s;
  if (s == BtStatus::Failure && stopOnFailure_) return BtStatus::Failure;
  ++done_;
  // Running here puts the next run off to the next tick. With a count of 3, two finished runs give
  // Running and the third gives Success.
  return count_ > 0 && done_ >= count_ ? BtStatus::Success : BtStatus::Running;
}

void BtWait::start(BtContext& ctx) { until_ = Runtime::get().time().time + seconds_; }

BtStatus BtWait::update(BtContext& ctx) {
  return Runtime::get().time().time >= until_ ? BtStatus::Success : BtStatus::Running;
}

}  // namespace qv
