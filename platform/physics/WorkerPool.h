#pragma once
// Worker threads for the physics step. The calling thread hands out a range
// of indices in parts and works on them too; forEach returns when every part
// is done. Callers give each part data no other part touches and combine any
// per-part results in index order, so what a step computes never depends on
// how many threads ran it or which one ran what.
//
// Each thread has a share of a loop's parts and takes the same share of
// every loop, so its cache still holds what that share touched the last
// time. A thread done with its share takes unclaimed parts of the others':
// a loop never waits for a worker the system has put aside (the machine may
// be shared). Workers start on first use, spin for a moment after each loop
// (the loops of one step come microseconds apart) and then sleep.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/physics/JobRunner.h"

namespace qv {

class WorkerPool {
 public:
  // `threads` counts the caller; 1 runs everything on the caller.
  explicit WorkerPool(int threads);
  // Runs its loops through a host's runner (which must outlive the pool)
  // instead of threads of its own.
  explicit WorkerPool(JobRunner& host);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return threads_; }

  // What a thread count of 0 ("automatic") stands for: the hardware's
  // threads, at most kMaxAutomatic (a phone's big cores; more mostly wait).
  static constexpr int kMaxAutomatic = 4;
  static constexpr int kMaxThreads = 64;
  static int automaticThreads();

  // Calls body(begin, end) for consecutive parts of [0, count), each at most
  // `grain` long (longer when there would be more than kMaxParts). Bodies
  // must not throw.
  template <class Body>
  void forEach(int count, int grain, Body&& body) {
    if (count <= 0) return;
    if (grain < 1) grain = 1;
    if (threads_ == 1 || count <= grain) {
      for (int b = 0; b < count; b += grain) body(b, count - b < grain ? count : b + grain);
      return;
    }
    using B = std::remove_reference_t<Body>;
    run([](void* ctx, int b, int e) { (*static_cast<B*>(ctx))(b, e); }, &body, count, grain);
  }

  static constexpr int kMaxParts = 0xffff;

  // The part size for a loop over `count` items that stays on the caller
  // below `parallelFrom` items: waking the workers costs more than a small
  // loop gains, and a small world never starts them.
  static int grainFor(int count, int grain, int parallelFrom = kParallelFrom) {
    return count < parallelFrom ? (count > 1 ? count : 1) : grain;
  }
  static constexpr int kParallelFrom = 256;

 private:
  using Part = void (*)(void* ctx, int begin, int end);
  // The current loop, read by a thread only once it holds one of its parts,
  // when it cannot change: the loop does not end before that part does.
  struct Loop {
    Part part = nullptr;
    void* ctx = nullptr;
    int count = 0;
    int grain = 1;
  };
  // One thread's share: the loop's number (high 32 bits), the next part and
  // the end of the share (16 bits each). A claim succeeds only while its
  // loop is the current one and the share is not used up.
  struct alignas(64) Share {
    std::atomic<uint64_t> claims{0};
  };

  void run(Part part, void* ctx, int count, int grain);
  void runOnHost(Part part, void* ctx, int count, int grain);
  void start();
  // Runs parts of loop `number`, from `self`'s share first, until none is left.
  void work(uint32_t number, int self);
  bool runOne(uint32_t number, Share& share);
  void workerLoop(int self);

  int threads_ = 1;
  JobRunner* host_ = nullptr;
  std::vector<std::thread> workers_;
  std::unique_ptr<Share[]> shares_;
  Loop loop_;
  alignas(64) std::atomic<int> unfinished_{0};   // parts of the current loop not yet done
  alignas(64) std::atomic<uint32_t> posted_{0};  // the current loop's number; 32 bits, so waits go to the futex
  alignas(64) std::atomic<int> sleepers_{0};
  std::atomic<bool> stopping_{false};
};

}  // namespace qv
