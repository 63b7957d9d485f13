#pragma once
// A callable that knows its target and function, so two delegates made from
// the same object and member function compare equal (which is what removing
// a subscription needs). A delegate whose target is gone is skipped.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/runtime/Ref.h"

namespace qv {

template <class Sig>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
 public:
  Delegate() = default;

  template <class T>
  Delegate(T* target, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(method_), "member pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    target_ = target;
    if constexpr (std::is_base_of_v<Trackable, T>) alive_ = Ref<Trackable>(static_cast<Trackable*>(target));
    tracked_ = std::is_base_of_v<Trackable, T>;
    thunk_ = [](const Delegate& d, Args... args) {
      void (T::*m)(Args...);
      std::memcpy(&m, d.method_, sizeof(m));
      (static_cast<T*>(d.target_)->*m)(args...);
    };
  }

  Delegate(void (*fn)(Args...)) {
    std::memcpy(method_, &fn, sizeof(fn));
    thunk_ = [](const Delegate& d, Args... args) {
      void (*f)(Args...);
      std::memcpy(&f, d.method_, sizeof(f));
      f(args...);
    };
  }

  // A lambda compares equal only to copies of this delegate. With an owner,
  // it is skipped once the owner is destroyed.
  static Delegate lambda(std::function<void(Args...)> fn, Trackable* owner = nullptr) {
    Delegate d;
    d.fn_ = std::make_shared<std::function<void(Args...)>>(std::move(fn));
    d.target_ = d.fn_.get();
    if (owner) {
      d.alive_ = Ref<Trackable>(owner);
      d.tracked_ = true;
    }
    d.thunk_ = [](const Delegate& self, Args... args) { (*self.fn_)(args...); };
    return d;
  }

  bool empty() const { return thunk_ == nullptr; }
  // False once a tracked target has been destroyed.
  bool alive() const { return thunk_ && (!tracked_ || alive_.alive()); }
  const void* target() const { return target_; }

  void operator()(Args... args) const {
    if (alive()) thunk_(*this, args...);
  }

  bool operator==(const Delegate& o) const {
    return thunk_ == o.thunk_ && target_ == o.target_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
  }

 private:
  using Thunk = void (*)(const Delegate&, Args...);
  Thunk thunk_ = nullptr;
  void* target_ = nullptr;
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
  Ref<Trackable> alive_;
  bool tracked_ = false;
  std::shared_ptr<std::function<void(Args...)>> fn_;
};

}  // namespace qv
