// Size-class pools for components. Freed blocks go to a per-class free list
// and are reused; chunks are never returned, which suits objects that come
// and go with scenes. Components live on the main thread only.
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/runtime/Component.h"

namespace qv {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;
  char* end = nullptr;
};

SizeClass* classes() {
  static SizeClass c[kMaxPooled / kGranule + 1];
  return c;
}

std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

// The components' runtime records, in chunks apart from the components, so
// they do not sit between the fields a frame reads.
SizeClass& stateClass() {
  static SizeClass c;
  return c;
}

}  // namespace

Component::State* Component::State::make() {
  SizeClass& sc = stateClass();
  void* p;
  if (sc.free) {
    p = sc.free;
    sc.free = sc.free->next;
  } else {
    constexpr std::size_t block = (sizeof(State) + alignof(State) - 1) / alignof(State) * alignof(State);
    if (!sc.cursor || sc.cursor + block > sc.end) {
      sc.cursor = static_cast<char*>(::operator new(kChunkBytes));
      sc.end = sc.cursor + kChunkBytes;
    }
    p = sc.cursor;
    sc.cursor += block;
  }
  return new (p) State();
}

void Component::State::free(State* s) noexcept {
  if (!s) return;
  s->~State();
  auto* b = reinterpret_cast<FreeBlock*>(s);
  SizeClass& sc = stateClass();
  b->next = sc.free;
  sc.free = b;
}

void* Component::operator new(std::size_t size) {
  if (size > kMaxPooled) return ::operator new(size);
  std::size_t cls = classOf(size);
  SizeClass& sc = classes()[cls];
  if (sc.free) {
    FreeBlock* b = sc.free;
    sc.free = b->next;
    return b;
  }
  std::size_t block = cls * kGranule;
  // Null first: an offset added to a null cursor is undefined.
  if (!sc.cursor || block > static_cast<std::size_t>(sc.end - sc.cursor)) {
    sc.cursor = static_cast<char*>(::operator new(kChunkBytes));
    sc.end = sc.cursor + kChunkBytes;
  }
  void* p = sc.cursor;
  sc.cursor += block;
  return p;
}

void Component::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size > kMaxPooled) {
    ::operator delete(p);
    return;
  }
  SizeClass& sc = classes()[classOf(size)];
  auto* b = static_cast<FreeBlock*>(p);
  b->next = sc.free;
  sc.free = b;
}

}  // namespace qv
