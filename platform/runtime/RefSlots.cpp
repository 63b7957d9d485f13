#include <cassert>
#include <mutex>
#include <new>
#include <vector>

#include "platform/runtime/Ref.h"

namespace qv {

std::atomic<std::atomic<uint32_t>*> RefSlots::chunks_[RefSlots::kMaxChunks];

namespace {

// Taking and freeing slots is rare next to reading them; a lock keeps objects made on a loading
// thread and on the main thread apart.
struct FreeSlots {
  std::mutex lock;
  std::vector<uint32_t> free;
  uint32_t used = 0;  // slots handed out at least once
  size_t live = 0;
};

FreeSlots& freeSlots() {
  static FreeSlots* f = new FreeSlots();  // never destroyed: targets may outlive static destruction
  return *f;
}

}  // namespace

RefSlots::Handle RefSlots::take() {
  FreeSlots& f = freeSlots();
  std::lock_guard<std::mutex> hold(f.lock);
  ++f.live;
  uint32_t slot;
  if (!f.free.empty()) {
    slot = f.free.back();
    f.free.pop_back();
  } else {
    slot = f.used++;
    if ((slot & (kChunkSize - 1)) == 0) {
      if ((slot >> kChunkBits) >= kMaxChunks) throw std::bad_alloc();
      auto* chunk = new std::atomic<uint32_t>[kChunkSize];
      for (uint32_t i = 0; i < kChunkSize; ++i) chunk[i].store(0, std::memory_order_relaxed);
      chunks_[slot >> kChunkBits].store(chunk, std::memory_order_release);
    }
  }
  std::atomic<uint32_t>& g = generationOf(slot);
  uint32_t next = g.load(std::memory_order_relaxed) + 1;
  if (next == 0) next = 1;  // after a wrap; 0 stays "nothing"
  g.store(next, std::memory_order_release);
  return {slot, next};
}

void RefSlots::release(Handle h) noexcept {
  FreeSlots& f = freeSlots();
  std::lock_guard<std::mutex> hold(f.lock);
  std::atomic<uint32_t>& g = generationOf(h.slot);
  assert(g.load(std::memory_order_relaxed) == h.generation && "a ref slot is released twice");
  // Odd and even generations would do, but moving on at release makes every old Ref dead at once.
  g.store(h.generation + 1 == 0 ? 1 : h.generation + 1, std::memory_order_release);
  f.free.push_back(h.slot);
  --f.live;
}

size_t RefSlots::inUse() {
  FreeSlots& f = freeSlots();
  std::lock_guard<std::mutex> hold(f.lock);
  return f.live;
}

}  // namespace qv
