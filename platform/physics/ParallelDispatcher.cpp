/*
 * Runs the near callback for a step's overlapping pairs on the worker pool, in parts of fixed
 * size. While that loop runs, a thread-local pointer leads manifold creation and release to the
 * change list of the part the thread is on, so neither touches the shared manifold list. After the
 * loop the calling thread replays the lists part by part. Outside the loop, creation and release
 * go to the library or follow its steps directly.
 */
#include "platform/physics/ParallelDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>

#include "platform/physics/WorkerPool.h"

namespace qv {
namespace {

// The part whose pairs this thread is running, while the loop runs.
thread_local void* tPart = nullptr;

}  // namespace

ParallelDispatcher::ParallelDispatcher(btCollisionConfiguration* config, WorkerPool& pool)
    : btCollisionDispatcher(config), pool_(pool) {}

void ParallelDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                   btDispatcher* dispatcher) {
  const int count = pairs->getNumOverlappingPairs();
  // Time of impact dispatch (its pair removal) is left to the library, as
  // are loops too small to be worth waking the workers for: both give the
  // order of one sequential pass.
  if (pool_.threads() == 1 || count < WorkerPool::kParallelFrom || info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    return;
  }
  btBroadphasePair* all = pairs->getOverlappingPairArrayPtr();
  btNearCallback near = getNearCallback();
  // Rounds up, so the last part may be short: 100 pairs make (100 + 31) / 32 = 4 parts, the last
  // with pairs 96 to 99.
  const int partCount = (count + kPairGrain - 1) / kPairGrain;
  // Grown before the loop because tPart points into this vector; it never shrinks, so the inner
  // lists keep their capacity for later steps.
  if (int(parts_.size()) < partCount) parts_.resize(size_t(partCount));
  deferring_ = true;
  pool_.forEach(partCount, 1, [&](int first, int last) {
    for (int p = first; p < last; ++p) {
      tPart = &parts_[size_t(p)];
      const int end = std::min(count, (p + 1) * kPairGrain);
      for (int i = p * kPairGrain; i < end; ++i) near(all[i], *this, info);
    }
    tPart = nullptr;
  });
  deferring_ = false;
  for (int p = 0; p < partCount; ++p) {
    for (const Change& c : parts_[size_t(p)]) apply(c);
    parts_[size_t(p)].clear();
  }
}

btPersistentManifold* ParallelDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
  if (!deferring_) return btCollisionDispatcher::getNewManifold(b0, b1);
  // The library's manifold, made without joining the list yet.
  const btScalar breaking = (m_dispatcherFlags & CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD)
                                ? btMin(b0->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                                        b1->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold))
                                : gContactBreakingThreshold;
  const btScalar processing = btMin(b0->getContactProcessingThreshold(), b1->getContactProcessingThreshold());
  void* mem = m_persistentManifoldPoolAllocator->allocate(sizeof(btPersistentManifold));
  if (!mem) mem = btAlignedAlloc(sizeof(btPersistentManifold), 16);
  auto* manifold = new (mem) btPersistentManifold(b0, b1, 0, breaking, processing);
  static_cast<std::vector<Change>*>(tPart)->push_back({manifold, true});
  return manifold;
}

void ParallelDispatcher::releaseManifold(btPersistentManifold* manifold) {
  if (!deferring_) {
    btCollisionDispatcher::releaseManifold(manifold);
    return;
  }
  // The manifold stays allocated until the replay. One made and freed in the same part is added
  // first, so its index is valid when it is released.
  static_cast<std::vector<Change>*>(tPart)->push_back({manifold, false});
}

void ParallelDispatcher::apply(const Change& change) {
  if (change.made) {
    // The manifold's place in the list, read before the push; the library's release uses it to
    // move the last entry into the gap.
    change.manifold->m_index1a = m_manifoldsPtr.size();
    m_manifoldsPtr.push_back(change.manifold);
  } else {
    btCollisionDispatcher::releaseManifold(change.manifold);
  }
}

}  // namespace qv
