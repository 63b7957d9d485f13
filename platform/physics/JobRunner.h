#pragma once
// Threads a host game already has, lent to the physics step: a world made
// while a runner is set (PhysicsWorld::useJobRunner) shares its large steps
// through the runner instead of starting workers of its own. The step hands
// out parts whose data no other part touches and combines their results in
// part order, so what it computes never depends on which thread ran a part,
// in what order, or how many threads the runner has.
namespace qv {

class JobRunner {
 public:
  virtual ~JobRunner() = default;
  // How many threads run parts, the caller of run() included; 1 keeps the
  // step on the caller and run() is never called.
  virtual int threads() const = 0;
  // Calls part(ctx, i) once for every i in [0, parts), on any threads and
  // in any order, the caller's included, and returns when every call has
  // returned. Parts do not throw and do not call run() themselves.
  using Part = void (*)(void* ctx, int index);
  virtual void run(int parts, Part part, void* ctx) = 0;
};

}  // namespace qv
