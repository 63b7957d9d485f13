#pragma once
// The designers' event hook: listeners authored in scene files (a target
// object, an optional component type, an operation name and an optional fixed
// argument) followed by listeners added from code. authoredCount() tells how
// many came from the file.
//
// Authored listeners are resolved once, when their scene is built (or on the
// first raise after the list was edited), into the component and operation
// they call and the argument bound to them, so a raise costs about what a list
// of function objects does. A listener whose component has gone since is
// looked up by name again on each raise, exactly as authored.
#include <memory>
#include <string>
#include <vector>

#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Value.h"

namespace qv {

struct AuthoredListener {
  Ref<SceneObject> target;
  std::string component;  // type name; empty: the object itself or its first component with the operation
  std::string operation;
  Arg argument;           // used when hasArgument; otherwise the raised value is passed on
  bool hasArgument = false;
  // An object argument is held weakly here; `argument` only marks its kind,
  // so a destroyed object is passed as null instead of a dangling pointer.
  Ref<SceneObject> argumentObject;
};

// Calls one authored listener by name; logs and skips a target that is gone or an
// operation that does not exist.
void invokeAuthored(const AuthoredListener& listener, const Arg& raised);
// Whether the listener names an operation that exists on its target (for validation).
bool resolveAuthored(const AuthoredListener& listener, std::string* error);

// The kind of Arg that toArg makes of a T.
template <class T>
constexpr ArgKind raisedKindOf() {
  if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<T>) return ArgKind::Float;
  else if constexpr (std::is_convertible_v<T, std::string>) return ArgKind::String;
  else if constexpr (std::is_convertible_v<T, SceneObject*>) return ArgKind::Object;
  else return ArgKind::None;
}

template <class T>
Arg toArg(const T& v) {
  if constexpr (std::is_same_v<T, bool>) return Arg{v};
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return Arg{int32_t(v)};
  else if constexpr (std::is_floating_point_v<T>) return Arg{float(v)};
  else if constexpr (std::is_convertible_v<T, std::string>) return Arg{std::string(v)};
  else if constexpr (std::is_convertible_v<T, SceneObject*>) return Arg{static_cast<SceneObject*>(v)};
  else return Arg{};
}

template <class T>
constexpr ArgKind argKindOf() {
  if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<T>) return ArgKind::Float;
  else if constexpr (std::is_convertible_v<T, std::string>) return ArgKind::String;
  else return ArgKind::Object;
}

// The authored listeners of a hook as direct calls (EventHook.cpp).
struct ResolvedCalls;

class EventHookBase {
 public:
  // Handing out the list for editing drops the resolved calls; the next raise resolves afresh.
  std::vector<AuthoredListener>& authored() {
    stale_ = true;
    return authored_;
  }
  const std::vector<AuthoredListener>& authored() const { return authored_; }
  int authoredCount() const { return int(authored_.size()); }
  void addAuthored(AuthoredListener l) {
    authored_.push_back(std::move(l));
    stale_ = true;
  }
  // Resolves every authored listener against the objects as they are now.
  void resolveListeners() const;
  virtual ArgKind argKind() const = 0;
  virtual int runtimeCount() const = 0;
  virtual ~EventHookBase() = default;

 protected:
  virtual ArgKind raisedKind() const = 0;
  void raiseAuthored(const Arg& raised) const;
  std::vector<AuthoredListener> authored_;

 private:
  // Shared with each raise in progress, so resolving again while one runs (a listener
  // that edits the hook and raises it) leaves the calls it walks in place.
  mutable std::shared_ptr<const ResolvedCalls> calls_;
  mutable bool stale_ = true;
};

template <class... Args>
class EventHook : public EventHookBase {
  static_assert(sizeof...(Args) <= 1, "an event hook carries at most one argument");

 public:
  using Listener = Delegate<void(Args...)>;

  void addListener(const Listener& d) { runtime_ += d; }
  void removeListener(const Listener& d) { runtime_ -= d; }
  void removeAllListeners() { runtime_.clear(); }
  int runtimeCount() const override { return int(runtime_.size()); }
  int listenerCount() const { return authoredCount() + runtimeCount(); }

  void raise(Args... args) {
    if (!authored_.empty()) {
      if constexpr (sizeof...(Args) == 0) raiseAuthored(Arg{});
      else raiseAuthored(toArg(args...));
    }
    runtime_.raise(args...);
  }
  void operator()(Args... args) { raise(args...); }

  ArgKind argKind() const override {
    if constexpr (sizeof...(Args) == 0) return ArgKind::None;
    else return argKindOf<std::decay_t<Args>...>();
  }

 protected:
  ArgKind raisedKind() const override {
    if constexpr (sizeof...(Args) == 0) return ArgKind::None;
    else return raisedKindOf<std::decay_t<Args>...>();
  }

 private:
  CallbackSlot<Args...> runtime_;
};

}  // namespace qv
