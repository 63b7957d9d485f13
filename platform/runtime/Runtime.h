#pragma once
// The runtime owns the loaded scenes and runs the frame:
//  1 real and unscaled time, 2 input, then game time (held while the
//  application is paused or unfocused), 3 physics steps (start point, onPhysicsStep, the step and
//  its contacts, routines waiting for the step), 4 start point and onFrame,
//  5 timed calls, routines waiting for time, a frame or a condition, systems'
//  updates (tweens), the posted work, 6 onLateFrame, 7 rendering,
//  8 routines waiting for the end of the frame, deferred destruction, systems'
//  end of frame (scene switches).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <deque>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/HookList.h"
#include "platform/runtime/Project.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneList.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/TimerQueue.h"

namespace qv {

// An engine module that takes part in the frame (physics, input, tweens,
// rendering, scene loading). Systems run in the order they were added.
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void onInput() {}
  virtual void onPhysicsStep(float step) {}
  virtual void onUpdate() {}
  virtual void onRender() {}
  virtual void onEndOfFrame() {}
  // An object or component is about to be destroyed (physics drops bodies).
  virtual void onComponentDestroyed(Component&) {}
  virtual void onObjectActiveChanged(SceneObject&) {}
};

// The most physics one frame catches up on: the longest frame the runner plays (1 s) and a step
// more, in at most this many steps.
inline constexpr int kMaxPhysicsStepsPerFrame = 1000;
inline constexpr double kMaxPhysicsSecondsPerFrame = 1.0;

class Runtime {
 public:
  explicit Runtime(ProjectSettings project = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process; statics and facades reach it here.
  static Runtime* current();
  static Runtime& get();

  ProjectSettings& project() { return project_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Clock& clock() { return *clock_; }
  void setClock(std::unique_ptr<Clock> clock);
  Random& random() { return random_; }

  // Runs one frame; realDelta is the wall time since the last frame.
  void frame(double realDelta);
  bool inFrame() const { return inFrame_; }
  void post(std::function<void()> work);

  Scene& createScene(std::string name, int buildIndex = -1, std::string path = "");
  // Destroys every object of the scene and removes it (deferred in a frame).
  void unloadScene(Scene& scene);
  Scene& persistentScene() { return *persistent_; }
  Scene* activeScene() const { return active_.get(); }
  void setActiveScene(Scene* scene) { active_ = scene; }
  SceneList scenes() const { return {scenes_, persistent_}; }  // loaded scenes, persistent one last
  Scene* findScene(std::string_view name) const;
  std::vector<SceneObject*> allObjects() const;
  SceneObject* findObject(std::string_view path) const;
  SceneObject* findWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = true) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const;

  void addSystem(RuntimeSystem& system);
  void removeSystem(RuntimeSystem& system);

  // This runtime's engine system of type S (the UI, input, physics, tweens, rendering, scene
  // loading): made on first use with `S(Runtime&)`, owned by the runtime and destroyed with it,
  // after its scenes, newest first. A system whose constructor is private befriends Runtime, so
  // that nothing else makes a second one.
  template <class S>
  S& system();
  // Null until the first system<S>().
  template <class S>
  S* findSystem() const;

  // The application sent to the background (paused) or without focus: the components' onAppPause
  // and onAppFocus hooks hear it, and game time and physics hold while either lasts. Frames, input,
  // the UI, unscaled and real time go on, and the time scale is left as the game set it. Reported
  // during a frame's input step, a change holds (or frees) that frame already.
  void setAppPaused(bool paused);
  void setAppFocused(bool focused);
  bool appPaused() const { return appPaused_; }
  bool appFocused() const { return appFocused_; }
  bool gameTimeHeld() const { return appPaused_ || !appFocused_; }

  void destroy(SceneObject& object);
  void destroy(Component& component);

  TimerQueue& timers() { return timers_; }
  RoutineScheduler& routines() { return routines_; }
  // Hook lists are exposed for benchmarks and diagnostics.
  const HookList& frameList() const { return hookLists_.frame; }
  // Components added to objects, ever: a system that remembers which
  // objects have which hooks knows, with onComponentDestroyed, when to look again.
  uint64_t componentsAdded() const { return componentsAdded_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Scene;
  friend class LifecycleScope;

  void stepPhysics();
  void runStartPoint();
  void runPosted();
  void endOfFrame();
  void flushDestroyed();

  void wakeObject(SceneObject& o);
  void wakeComponent(Component& c);
  template <class F>
  void guarded(Component& c, const char* hook, F&& f);
  void becameActive(Component& c);
  void becameInactive(Component& c);
  void addToLists(Component& c);
  void removeFromLists(Component& c);
  void destroyNow(SceneObject& o);
  void destroyNow(Component& c);
  void endWork(Component& c);
  void teardown(Scene& scene);
  bool deferring() const { return inFrame_ || depth_ > 0; }

  struct OwnedSystem {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  static size_t nextSystemId();
  template <class S>
  static size_t systemId() {
    static const size_t id = nextSystemId();
    return id;
  }
  void destroySystems();

  ProjectSettings project_;
  Time time_;
  std::unique_ptr<Clock> clock_;
  Random random_;
  TimerQueue timers_;
  RoutineScheduler routines_;
  // The components whose type overrides each per-frame, per-step or application hook.
  struct HookLists {
    HookList frame{HookListId::Frame};
    HookList lateFrame{HookListId::LateFrame};
    HookList physicsStep{HookListId::PhysicsStep};
    HookList appPause{HookListId::AppPause};
    HookList appFocus{HookListId::AppFocus};
    // Each list with the hook bit that puts a component on it.
    template <class F>
    void each(F&& f) {
      f(frame, kHookFrame);
      f(lateFrame, kHookLateFrame);
      f(physicsStep, kHookPhysicsStep);
      f(appPause, kHookAppPause);
      f(appFocus, kHookAppFocus);
    }
  };
  HookLists hookLists_;
  std::vector<Ref<Component>> pendingStart_, startBatch_;
  std::vector<Ref<SceneObject>> pendingDestroyObjects_, destroyingObjects_;
  // One subtree list per level of destroys running inside destroys' hooks, kept with their room
  // so that destroying an object allocates nothing once warm (a deque keeps them in place).
  std::deque<std::vector<SceneObject*>> subtrees_;
  size_t subtreeDepth_ = 0;
  std::vector<Ref<Component>> pendingDestroyComponents_, destroyingComponents_;
  std::vector<std::function<void()>> posted_, postedRunning_;
  std::vector<RuntimeSystem*> systems_;
  std::vector<OwnedSystem> owned_;   // by system type id
  std::vector<size_t> ownedOrder_;   // ids in the order made
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistentOwned_;
  Scene* persistent_ = nullptr;
  Ref<Scene> active_;
  double physicsAccumulator_ = 0;
  uint64_t componentsAdded_ = 0;
  bool inFrame_ = false;
  bool appPaused_ = false;
  bool appFocused_ = true;
  int depth_ = 0;
  bool flushing_ = false;
};

// Marks a stretch of lifecycle calls made outside the frame loop: destruction
// asked for inside it waits until the outermost scope ends.
class LifecycleScope {
 public:
  explicit LifecycleScope(Runtime& rt) : rt_(rt) { ++rt_.depth_; }
  ~LifecycleScope();

 private:
  Runtime& rt_;
};

template <class S>
S& Runtime::system() {
  if (S* s = findSystem<S>()) return *s;
  const size_t id = systemId<S>();
  std::unique_ptr<S> made(new S(*this));
  if (id >= owned_.size()) owned_.resize(id + 1);
  owned_[id] = {made.get(), [](void* p) { delete static_cast<S*>(p); }};
  ownedOrder_.push_back(id);
  return *made.release();
}

template <class S>
S* Runtime::findSystem() const {
  const size_t id = systemId<S>();
  return id < owned_.size() ? static_cast<S*>(owned_[id].object) : nullptr;
}

template <class T>
std::vector<T*> Runtime::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Scene* s : scenes())
    for (T* t : s->findComponents<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* Runtime::findComponent(bool includeInactive) const {
  T* found = nullptr;
  for (Scene* s : scenes()) {
    s->visitUntil([&](SceneObject& o) {
      if (includeInactive || o.activeInHierarchy()) found = o.getComponent<T>();
      return found != nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

}  // namespace qv
