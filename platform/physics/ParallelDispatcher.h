#pragma once
// The narrow phase of a step on the worker pool: every pair runs in
// parallel, new and compound pairs too (the library's allocators lock in its
// thread-safe build). The library's own multithreaded dispatcher appends the
// manifolds made during a step in the order of the threads that made them,
// which changes the solver's order of work with the thread count; here each
// part of the loop notes the manifolds its pairs make and free, and the notes
// are applied after the loop in pair order, exactly as a sequential pass would
// have changed the manifold list. So the list, and with it every result, is
// the same on any number of threads.
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace qv {

class WorkerPool;

class ParallelDispatcher : public btCollisionDispatcher {
 public:
  ParallelDispatcher(btCollisionConfiguration* config, WorkerPool& pool);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
  btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
  void releaseManifold(btPersistentManifold* manifold) override;

  WorkerPool& pool() const { return pool_; }

  static constexpr int kPairGrain = 32;

 private:
  struct Change {
    btPersistentManifold* manifold;
    bool made;  // else freed
  };
  void apply(const Change& change);

  WorkerPool& pool_;
  bool deferring_ = false;                  // inside the parallel loop
  std::vector<std::vector<Change>> parts_;  // per part of the loop, in pair order
};

}  // namespace qv
