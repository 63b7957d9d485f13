#pragma once
// The library's task-scheduler interface, served by the worker pool of the
// world that is stepping on the calling thread. The library's multithreaded
// world and solver hand their loops to it; a loop called while no world is
// stepping here, or from inside another loop, runs on the caller.
//
// Sums are made per part, the parts cut by the grain alone, and added in
// part order, so a sum is the same whatever the thread count.
#include <LinearMath/btThreads.h>

#include <vector>

namespace qv {

class WorkerPool;

class PoolScheduler : public btITaskScheduler {
 public:
  // The one scheduler of the process, installed with the library on first use.
  static PoolScheduler& installed();

  int getMaxNumThreads() const override;
  int getNumThreads() const override;
  void setNumThreads(int) override {}
  void parallelFor(int begin, int end, int grain, const btIParallelForBody& body) override;
  btScalar parallelSum(int begin, int end, int grain, const btIParallelSumBody& body) override;

  // Makes `pool` the one the library's loops run on, on this thread, while it lives.
  class Stepping {
   public:
    explicit Stepping(WorkerPool& pool);
    ~Stepping();
    Stepping(const Stepping&) = delete;
    Stepping& operator=(const Stepping&) = delete;

   private:
    WorkerPool* previous_;
  };

 private:
  PoolScheduler();
  std::vector<btScalar>& sums();  // per part of the running sum, this thread's
};

}  // namespace qv
