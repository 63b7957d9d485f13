#pragma once
// Weak references to runtime-owned things (objects, transforms, components).
// A Ref reads as null once its target is destroyed, so no component can keep a
// dangling pointer across a destruction or a scene load.
#include <atomic>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace qv {

// What a Ref checks: whether its target still exists. The target holds one
// count and each Ref another; the last one frees it. One pointer in the
// target, not two, so a component's fields start closer to its header.
struct RefToken {
  std::atomic<uint32_t> counts{1};
  std::atomic<bool> alive{true};

  static RefToken* hold(RefToken* t) {
    if (t) t->counts.fetch_add(1, std::memory_order_relaxed);
    return t;
  }
  static void drop(RefToken* t) {
    if (t && t->counts.fetch_sub(1, std::memory_order_acq_rel) == 1) delete t;
  }
};

class Trackable {
 public:
  Trackable() : token_(new RefToken) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() {
    token_->alive.store(false, std::memory_order_release);
    RefToken::drop(token_);
  }

 private:
  template <class>
  friend class Ref;
  RefToken* token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = RefToken::hold(static_cast<const Trackable*>(target)->token_);
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}
  Ref(const Ref& o) : ptr_(o.ptr_), token_(RefToken::hold(o.token_)) {}
  Ref(Ref&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)), token_(std::exchange(o.token_, nullptr)) {}
  Ref& operator=(const Ref& o) {
    if (this != &o) Ref(o).swap(*this);
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    Ref(std::move(o)).swap(*this);
    return *this;
  }
  ~Ref() { RefToken::drop(token_); }

  T* get() const { return ptr_ && token_->alive.load(std::memory_order_acquire) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  // Two refs are equal when they name the same target; two dead refs are equal.
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() { Ref().swap(*this); }

 private:
  void swap(Ref& o) noexcept {
    std::swap(ptr_, o.ptr_);
    std::swap(token_, o.token_);
  }
  T* ptr_ = nullptr;
  RefToken* token_ = nullptr;
};

template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace qv
