#pragma once
// The class every component derives from (include Component.h, which brings its object too).
// Base of every component. A component overrides only the hooks it needs;
// the runtime schedules a per-frame or per-step hook only for types that
// override it (see componentTypeOf).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ComponentType.h"
#include "platform/runtime/HookList.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace qv {

class SceneObject;
class Transform;
class Runtime;
class Scene;
struct Contact;
class Collider;
struct Time;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  // Lifecycle hooks, in the order the runtime calls them.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onContactBegin(const Contact&) {}
  virtual void onContactStay(const Contact&) {}
  virtual void onContactEnd(const Contact&) {}
  virtual void onOverlapBegin(Collider&) {}
  virtual void onOverlapStay(Collider&) {}
  virtual void onOverlapEnd(Collider&) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onAppPause(bool paused) {}
  virtual void onAppFocus(bool focused) {}

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Runtime& runtime() const { return *state_->runtime; }
  const ComponentType& type() const { return *type_; }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool destroyed() const { return destroyPending_; }

  template <class T>
  T* getComponent() const;

  // Timed calls of this component's operations by name, in game time.
  void callLater(std::string_view op, float delay);
  void callRepeating(std::string_view op, float delay, float period);
  void cancelCalls();
  void cancelCalls(std::string_view op);
  bool isCalling(std::string_view op) const;
  bool isCalling() const;
  // Room for `count` timed calls pending at once, made now: a component that first calls later in
  // the middle of play (a message hidden after a while, a colour change) then allocates nothing.
  void reserveCalls(size_t count);

  // Routines end when the object is deactivated or destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Inline: per-frame hooks read it, and it must not chase the object and scene.
  const Time& time() const { return *time_; }

  // Components come from size-class pools, so the components a frame walks
  // lie close together in memory.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class TimerQueue;
  friend class HookList;
  friend class RoutineScheduler;
  template <class T>
  friend ComponentType& componentTypeOf();

  // What the runtime keeps per component beyond what a frame reads, in a
  // pool of its own: a component's header stays small, so the fields of a
  // type that the frame loop walks lie close together.
  struct State {
    Runtime* runtime = nullptr;
    int32_t slots[kHookListCount] = {-1, -1, -1, -1, -1};  // position in each hook list, by HookListId
    std::vector<uint32_t> timers;
    std::vector<RoutineHandle> routines;
    static State* make();
    static void free(State* s) noexcept;
  };

  SceneObject* object_ = nullptr;
  const Time* time_ = nullptr;
  const ComponentType* type_ = nullptr;
  State* state_ = State::make();
  bool enabled_ = true;
  bool created_ = false;
  bool enableNotified_ = false;  // onEnable ran without a matching onDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
};

// Which hooks a type overrides, decided at compile time: `&T::onFrame` only
// has type `void (Component::*)()` when T inherits the empty default.
template <class T>
constexpr uint32_t hookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) m |= kHookFrame;
  if constexpr (!std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>) m |= kHookLateFrame;
  if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) m |= kHookPhysicsStep;
  using ContactHook = void (Component::*)(const Contact&);
  using OverlapHook = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::onContactBegin), ContactHook>) m |= kHookContact | kHookContactBegin;
  if constexpr (!std::is_same_v<decltype(&T::onContactStay), ContactHook>) m |= kHookContact | kHookContactStay;
  if constexpr (!std::is_same_v<decltype(&T::onContactEnd), ContactHook>) m |= kHookContact | kHookContactEnd;
  if constexpr (!std::is_same_v<decltype(&T::onOverlapBegin), OverlapHook>) m |= kHookOverlap | kHookOverlapBegin;
  if constexpr (!std::is_same_v<decltype(&T::onOverlapStay), OverlapHook>) m |= kHookOverlap | kHookOverlapStay;
  if constexpr (!std::is_same_v<decltype(&T::onOverlapEnd), OverlapHook>) m |= kHookOverlap | kHookOverlapEnd;
  if constexpr (!std::is_same_v<decltype(&T::onAppPause), void (Component::*)(bool)>) m |= kHookAppPause;
  if constexpr (!std::is_same_v<decltype(&T::onAppFocus), void (Component::*)(bool)>) m |= kHookAppFocus;
  return m;
}

// The descriptor of T, made on first use. The schema module names it and adds
// its operations; an unregistered type still works from code.
template <class T>
ComponentType& componentTypeOf() {
  static ComponentType* type = [] {
    auto* t = new ComponentType();
    t->name = typeid(T).name();
    t->hooks = hookMaskOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t->create = [t] {
        auto* c = new T();
        c->Component::type_ = t;
        return std::unique_ptr<Component>(c);
      };
    assignComponentTypeIndex(*t);
    return t;
  }();
  return *type;
}

}  // namespace qv
