#pragma once
// The narrow phase of a step on the worker pool. A pair of convex shapes
// whose collision algorithm already exists only refreshes and adds points of
// its own manifold, so such pairs run in parallel. The others (compounds,
// meshes, pairs meeting for the first time) may create or free manifolds
// and algorithms and run first on the calling thread, in pair order: the
// manifolds keep exactly the order a sequential pass gives them, and with it
// the solver's results.
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace qv {

class WorkerPool;

class ParallelDispatcher : public btCollisionDispatcher {
 public:
  ParallelDispatcher(btCollisionConfiguration* config, WorkerPool& pool);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

  WorkerPool& pool() const { return pool_; }

  // Fewer pairs than this are not worth waking the workers for.
  static constexpr int kParallelPairs = 256;  // as WorkerPool::kParallelFrom

 private:
  WorkerPool& pool_;
  std::vector<int> parallel_;  // indices of the step's pairs that may run in parallel
};

}  // namespace qv
