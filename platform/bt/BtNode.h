#pragma once
// Nodes of a behaviour tree. Each tick runs a node's start when it has not
// started, then its update; a node that ends (Failure or Success) runs its
// stop and counts as not started, so the next tick starts it again.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

class SceneObject;
class Transform;

enum class BtStatus : int32_t { Running = 0, Failure = 1, Success = 2 };

// What the nodes of one tree share: where the tree wants its agent to walk.
struct Blackboard {
  Vec3 movePosition{};
  bool hasMovePosition = false;
  void setMovePosition(Vec3 p) {
    movePosition = p;
    hasMovePosition = true;
  }
};

struct BtContext {
  SceneObject* object = nullptr;
  Transform* transform = nullptr;
  Blackboard* blackboard = nullptr;
};

class BtNode {
 public:
  virtual ~BtNode() = default;

  BtStatus tick(BtContext& ctx);
  // Stops the node (and its running children) when it is running.
  virtual void abort(BtContext& ctx);
  // The tree goes away (replaced, or its runner destroyed): let go of what the node holds.
  virtual void dispose(BtContext& ctx) {}
  bool started() const { return started_; }

 protected:
  virtual void start(BtContext& ctx) {}
  virtual BtStatus update(BtContext& ctx) = 0;
  virtual void stop(BtContext& ctx) {}

 private:
  bool started_ = false;
};

class BtComposite : public BtNode {
 public:
  void add(std::unique_ptr<BtNode> child) { children_.push_back(std::move(child)); }
  const std::vector<std::unique_ptr<BtNode>>& children() const { return children_; }
  void abort(BtContext& ctx) override;
  void dispose(BtContext& ctx) override;

 protected:
  void start(BtContext& ctx) override { current_ = 0; }
  std::vector<std::unique_ptr<BtNode>> children_;
  size_t current_ = 0;
};

// Runs its children in order while they succeed; fails with the first that fails.
class BtSequence : public BtComposite {
 protected:
  BtStatus update(BtContext& ctx) override;
};

// Runs its children in order until one succeeds; fails when all fail.
class BtSelector : public BtComposite {
 protected:
  BtStatus update(BtContext& ctx) override;
};

// Runs its one child `count` times in a row (for ever when count < 0), one
// child tick per tick; succeeds after the last run, and fails when the child fails
// and `stopOnFailure` is set.
class BtRepeat : public BtComposite {
 public:
  BtRepeat(int count, bool stopOnFailure) : count_(count), stopOnFailure_(stopOnFailure) {}

 protected:
  void start(BtContext& ctx) override;
  BtStatus update(BtContext& ctx) override;

 private:
  int count_;
  bool stopOnFailure_;
  int done_ = 0;
};

// Running for `seconds` of game time after it starts, then Success.
class BtWait : public BtNode {
 public:
  explicit BtWait(float seconds) : seconds_(seconds) {}

 protected:
  void start(BtContext& ctx) override;
  BtStatus update(BtContext& ctx) override;

 private:
  float seconds_;
  double until_ = 0;
};

}  // namespace qv
