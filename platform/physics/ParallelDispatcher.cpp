#include "platform/physics/ParallelDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/WorkerPool.h"

namespace qv {
namespace {

bool convexPair(const btBroadphasePair& pair) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  return a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex();
}

}  // namespace

ParallelDispatcher::ParallelDispatcher(btCollisionConfiguration* config, WorkerPool& pool)
    : btCollisionDispatcher(config), pool_(pool) {}

void ParallelDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                   btDispatcher* dispatcher) {
  const int count = pairs->getNumOverlappingPairs();
  // Time of impact dispatch and the near callback's pair removal are left to the library.
  if (pool_.threads() == 1 || count < kParallelPairs || info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    return;
  }
  btBroadphasePair* all = pairs->getOverlappingPairArrayPtr();
  btNearCallback near = getNearCallback();
  parallel_.clear();
  for (int i = 0; i < count; ++i) {
    if (all[i].m_algorithm && convexPair(all[i])) parallel_.push_back(i);
    else near(all[i], *this, info);
  }
  pool_.forEach(int(parallel_.size()), 32, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) near(all[parallel_[size_t(i)]], *this, info);
  });
}

}  // namespace qv
