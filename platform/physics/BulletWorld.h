#pragma once
// The Bullet objects of one physics world, assembled with the engine's
// rules: layer filtering in the broadphase, averaged materials per collider,
// and the angular speed limit applied inside the step.
#include <btBulletDynamicsCommon.h>

namespace qv {

// Skips pairs that layers keep apart, pairs where nothing could move or be
// reported (no dynamic body and no trigger), and a body's own triggers.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Gives each contact point the average friction and bounciness of the two
// colliders it joins (a body's compound has one material per child).
class MaterialDispatcher : public btCollisionDispatcher {
 public:
  explicit MaterialDispatcher(btCollisionConfiguration* config);

 private:
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  btManifoldArray scratch_;
};

// Clamps each body's spin to its limit between solving and integrating, so
// the limit holds for the motion of the step itself.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void integrateTransforms(btScalar timeStep) override;
};

struct BulletWorld {
  BulletWorld();
  btDefaultCollisionConfiguration config;
  MaterialDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  StepWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace qv
