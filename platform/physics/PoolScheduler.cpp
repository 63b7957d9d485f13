#include "platform/physics/PoolScheduler.h"

#include <cstdio>
#include <cstdlib>

#include "platform/physics/WorkerPool.h"

namespace qv {
namespace {

thread_local WorkerPool* tCurrent = nullptr;  // the stepping world's pool
thread_local bool tInLoop = false;            // a loop of the pool is running from here

// The pool to run a loop on, or null to run it on the caller.
WorkerPool* poolForLoop() { return tInLoop ? nullptr : tCurrent; }

struct InLoop {
  InLoop() { tInLoop = true; }
  ~InLoop() { tInLoop = false; }
};

}  // namespace

PoolScheduler::PoolScheduler() : btITaskScheduler("qorva worker pool") {}

// The library accepts a scheduler only from its main thread, the first
// thread that used it: in practice the one that makes the first world.
PoolScheduler& PoolScheduler::installed() {
  static PoolScheduler* scheduler = [] {
    static PoolScheduler s;
    btSetTaskScheduler(&s);
    if (btGetTaskScheduler() != &s) {
      std::fputs("physics: the first world must be made on the thread that first used the physics library\n", stderr);
      std::abort();
    }
    return &s;
  }();
  return *scheduler;
}

int PoolScheduler::getMaxNumThreads() const { return WorkerPool::kMaxThreads; }

int PoolScheduler::getNumThreads() const { return tCurrent ? tCurrent->threads() : 1; }

void PoolScheduler::parallelFor(int begin, int end, int grain, const btIParallelForBody& body) {
  WorkerPool* pool = poolForLoop();
  if (!pool || end - begin <= grain) {
    body.forLoop(begin, end);
    return;
  }
  InLoop inLoop;
  pool->forEach(end - begin, grain, [&](int b, int e) { body.forLoop(begin + b, begin + e); });
}

std::vector<btScalar>& PoolScheduler::sums() {
  thread_local std::vector<btScalar> s;
  return s;
}

btScalar PoolScheduler::parallelSum(int begin, int end, int grain, const btIParallelSumBody& body) {
  WorkerPool* pool = poolForLoop();
  const int count = end - begin;
  if (grain < 1) grain = 1;
  if (!pool || count <= grain) {
    // The same parts and the same order of adding as below.
    btScalar total = 0;
    for (int b = begin; b < end; b += grain) total += body.sumLoop(b, b + grain < end ? b + grain : end);
    return total;
  }
  std::vector<btScalar>& parts = sums();
  const int partCount = (count + grain - 1) / grain;
  parts.assign(size_t(partCount), btScalar(0));
  {
    InLoop inLoop;
    // One part per index keeps the cut independent of the pool's own part sizes.
    pool->forEach(partCount, 1, [&](int first, int last) {
      for (int p = first; p < last; ++p) {
        const int b = begin + p * grain;
        parts[size_t(p)] = body.sumLoop(b, b + grain < end ? b + grain : end);
      }
    });
  }
  btScalar total = 0;
  for (btScalar s : parts) total += s;
  return total;
}

PoolScheduler::Stepping::Stepping(WorkerPool& pool) : previous_(tCurrent) {
  // A program may have set a scheduler of its own for other worlds.
  PoolScheduler& self = installed();
  if (btGetTaskScheduler() != &self) btSetTaskScheduler(&self);
  tCurrent = &pool;
}

PoolScheduler::Stepping::~Stepping() { tCurrent = previous_; }

}  // namespace qv
