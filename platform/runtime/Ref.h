#pragma once
// Weak references to runtime-owned things (objects, transforms, components).
// A Ref reads as null once its target is destroyed, so no component can keep a
// dangling pointer across a destruction or a scene load.
//
// Every target holds one handle: a slot of a process-wide table and the slot's
// generation when the target took it. Destroying the target moves the slot to
// the next generation and frees it for reuse, so a Ref (pointer, slot,
// generation) is alive exactly while the slot still has its generation. No heap
// block per target, and copying a Ref is three plain words.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace qv {

// The table of generations. Slots live in chunks that never move, so a Ref may
// be read while another thread takes or frees slots.
class RefSlots {
 public:
  struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 names nothing: live slots start at 1
  };

  static Handle take();
  static void release(Handle h) noexcept;
  static bool alive(Handle h) noexcept {
    return h.generation != 0 && generationOf(h.slot).load(std::memory_order_acquire) == h.generation;
  }
  // Slots in use, for tests and diagnostics.
  static size_t inUse();

  static constexpr uint32_t kChunkBits = 12;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr uint32_t kMaxChunks = 1u << 16;

 private:
  static std::atomic<uint32_t>& generationOf(uint32_t slot) noexcept {
    return chunks_[slot >> kChunkBits].load(std::memory_order_acquire)[slot & (kChunkSize - 1)];
  }
  static std::atomic<std::atomic<uint32_t>*> chunks_[kMaxChunks];
};

class Trackable {
 public:
  Trackable() : handle_(RefSlots::take()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { RefSlots::release(handle_); }

 private:
  template <class>
  friend class Ref;
  RefSlots::Handle handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) handle_ = static_cast<const Trackable*>(target)->handle_;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return ptr_ && RefSlots::alive(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  // Two refs are equal when they name the same target; two dead refs are equal.
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  RefSlots::Handle handle_;
};

template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace qv
