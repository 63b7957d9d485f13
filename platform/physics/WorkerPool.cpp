/*
 * Splits a loop into numbered parts and runs them on the caller and the workers, or through the
 * host's runner. run() fills in the loop and the shares, then posts a new loop number that workers
 * poll or sleep on, and returns once the count of unfinished parts reaches zero. The pool holds a
 * single loop at a time, so run() must not be entered from two threads at once or from inside a
 * body.
 */
#include "platform/physics/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace qv {
namespace {

// How long a worker keeps polling after a loop before it sleeps: longer
// than the gaps between the loops of one step, far shorter than a frame.
constexpr auto kSpinTime = std::chrono::microseconds(200);

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  asm volatile("yield");
#endif
}

// claimsOf(3, 5, 9) means parts 5 to 8 of loop 3 are unclaimed. Both part numbers must fit in 16
// bits, which kMaxParts ensures.
constexpr uint64_t claimsOf(uint32_t number, int next, int end) {
  return (uint64_t(number) << 32) | (uint64_t(next) << 16) | uint64_t(end);
}

}  // namespace

WorkerPool::WorkerPool(int threads) : threads_(std::clamp(threads, 1, kMaxThreads)) {}

WorkerPool::WorkerPool(JobRunner& host) : threads_(std::clamp(host.threads(), 1, kMaxThreads)), host_(&host) {}

WorkerPool::~WorkerPool() {
  if (workers_.empty()) return;
  // Set before the number moves, so a worker woken by the new number also sees the stop.
  stopping_.store(true, std::memory_order_seq_cst);
  posted_.fetch_add(1, std::memory_order_seq_cst);
  posted_.notify_all();
  for (std::thread& t : workers_) t.join();
}

int WorkerPool::automaticThreads() {
  const int hardware = int(std::thread::hardware_concurrency());
  return std::clamp(hardware, 1, kMaxAutomatic);
}

void WorkerPool::start() {
  shares_ = std::make_unique<Share[]>(size_t(threads_));
  workers_.reserve(size_t(threads_ - 1));
  // Counts from 1 because share 0 belongs to the calling thread.
  for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i] { workerLoop(i); });
}

void WorkerPool::runOnHost(Part part, void* ctx, int count, int grain) {
  struct Loop {
    Part part;
    void* ctx;
    int count, grain;
  } loop{part, ctx, count, grain};
  const int parts = (count + grain - 1) / grain;
  // `loop` lives on this stack frame, so the host's run must not return before every part is done.
  host_->run(parts, [](void* c, int index) {
    const Loop& l = *static_cast<const Loop*>(c);
    const int begin = index * l.grain;
    l.part(l.ctx, begin, std::min(l.count, begin + l.grain));
  }, &loop);
}

void WorkerPool::run(Part part, void* ctx, int count, int grain) {
  // Raises the grain until the parts fit: a count of 1000000 with grain 1 gets grain 16, hence
  // 62500 parts.
  grain = std::max(grain, (count + kMaxParts - 1) / kMaxParts);
  if (host_) {
    runOnHost(part, ctx, count, grain);
    return;
  }
  if (workers_.empty()) start();
  const int parts = (count + grain - 1) / grain;
  // The loop and the count must be written before the shares: the release store of a share is what
  // makes them visible to a thread that claims from it.
  loop_ = {part, ctx, count, grain};
  unfinished_.store(parts, std::memory_order_relaxed);
  const uint32_t number = posted_.load(std::memory_order_relaxed) + 1;
  for (int t = 0; t < threads_; ++t) {
    // Ten parts on four threads split into 0-2, 2-5, 5-7 and 7-10, each end excluded.
    const int begin = int(int64_t(parts) * t / threads_), end = int(int64_t(parts) * (t + 1) / threads_);
    shares_[size_t(t)].claims.store(claimsOf(number, begin, end), std::memory_order_release);
  }
  // Sequentially consistent with the sleepers' count: either a worker going
  // to sleep sees this loop, or this sees it asleep and wakes it.
  posted_.store(number, std::memory_order_seq_cst);
  if (sleepers_.load(std::memory_order_seq_cst) > 0) posted_.notify_all();
  work(number, 0);
  // The acquire pairs with the release in runOne, so the caller sees everything the parts wrote.
  for (int polls = 1; unfinished_.load(std::memory_order_acquire) != 0; ++polls) {
    relax();
    if (polls % 4096 == 0) std::this_thread::yield();  // a worker holding a part was put aside
  }
}

void WorkerPool::work(uint32_t number, int self) {
  for (int i = 0; i < threads_; ++i) {
    // Begins with the thread's own share and wraps round: thread 2 of 4 visits 2, 3, 0, 1.
    Share& share = shares_[size_t((self + i) % threads_)];
    while (runOne(number, share)) {
    }
  }
}

// Claims the next part of `share` and runs it; false when the share is used
// up or belongs to another loop.
bool WorkerPool::runOne(uint32_t number, Share& share) {
  uint64_t claims = share.claims.load(std::memory_order_acquire);
  int next;
  do {
    next = int((claims >> 16) & 0xffff);
    // A late worker still holding an old number fails here, before it reads `loop_`. Adding one to
    // `next` cannot carry into the number, since `next` is below an end of at most 65535.
    if (uint32_t(claims >> 32) != number || next >= int(claims & 0xffff)) return false;
  } while (!share.claims.compare_exchange_weak(claims, claims + (uint64_t(1) << 16), std::memory_order_acq_rel,
                                               std::memory_order_acquire));
  const int begin = next * loop_.grain;
  loop_.part(loop_.ctx, begin, std::min(loop_.count, begin + loop_.grain));
  // Must come last: once the count reaches zero the caller may return and overwrite `loop_`.
  unfinished_.fetch_sub(1, std::memory_order_release);
  return true;
}

void WorkerPool::workerLoop(int self) {
  uint32_t seen = 0;
  for (;;) {
    uint32_t number = posted_.load(std::memory_order_acquire);
    auto since = std::chrono::steady_clock::now();
    for (int polls = 1; number == seen; number = posted_.load(std::memory_order_acquire), ++polls) {
      relax();
      // Reads the clock only on every 64th poll.
      if (polls % 64 != 0 || std::chrono::steady_clock::now() - since < kSpinTime) continue;
      sleepers_.fetch_add(1, std::memory_order_seq_cst);
      // Checked again after being counted as a sleeper, so a loop posted in between is not slept
      // through.
      if (posted_.load(std::memory_order_seq_cst) == seen) posted_.wait(seen, std::memory_order_acquire);
      sleepers_.fetch_sub(1, std::memory_order_seq_cst);
      since = std::chrono::steady_clock::now();
    }
    if (stopping_.load(std::memory_order_acquire)) return;
    // Numbers may be skipped, as a loop can finish without this worker.
    seen = number;
    work(number, self);
  }
}

}  // namespace qv
