#pragma once
// Weak references to runtime-owned things (objects, transforms, components).
// A Ref reads as null once its target is destroyed, so no component can keep a
// dangling pointer across a destruction or a scene load.
#include <memory>
#include <type_traits>

namespace qv {

class Trackable {
 public:
  Trackable() : token_(std::make_shared<char>(0)) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() = default;

 private:
  template <class>
  friend class Ref;
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Trackable*>(target)->token_;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  // Two refs are equal when they name the same target; two dead refs are equal.
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset() { ptr_ = nullptr; token_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace qv
