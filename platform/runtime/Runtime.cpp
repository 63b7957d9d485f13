#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/runtime/HeapSettings.h"
#include "platform/runtime/Statics.h"

namespace qv {
namespace {
Runtime* g_current = nullptr;
constexpr int kDestroyPasses = 8;
}  // namespace

Runtime::Runtime(ProjectSettings project) : project_(std::move(project)), clock_(std::make_unique<SystemClock>()) {
  settleHeap();
  if (g_current) Log::warning("A second runtime was created; the newest one becomes current");
  g_current = this;
  time_.physicsStep = project_.physicsStep >= kMinPhysicsStep && project_.physicsStep <= 1 ? project_.physicsStep : 0.02f;
  Statics::resetAll();
  persistentOwned_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1, "");
  persistent_ = persistentOwned_.get();
  persistent_->persistent_ = true;
}

Runtime::~Runtime() {
  // Every scene goes as in a last unload, so every object gets its onDisable/onDestroy; a scene
  // that a last hook loaded meanwhile goes too, within the passes.
  inFrame_ = false;
  for (int pass = 0; pass < kDestroyPasses && !scenes_.empty(); ++pass) {
    std::vector<Ref<Scene>> loaded;
    for (auto& s : scenes_) loaded.emplace_back(s.get());
    for (auto& s : loaded)
      if (s) unloadScene(*s);
  }
  teardown(*persistent_);
  routines_.clear();
  scenes_.clear();
  persistentOwned_.reset();
  destroySystems();
  Statics::resetAll();
  if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::current() { return g_current; }

Runtime& Runtime::get() {
  if (!g_current) throw std::logic_error("No runtime exists");
  return *g_current;
}

void Runtime::setClock(std::unique_ptr<Clock> clock) {
  if (clock) clock_ = std::move(clock);
}

template <class F>
void Runtime::guarded(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::error(std::string("Exception in ") + hook + " of " + c.type().name + " on " + c.name() + ": " + e.what());
  }
}

// ---- the frame ----

void Runtime::frame(double realDelta) {
  if (inFrame_) {
    Log::error("A frame cannot start inside another frame");
    return;
  }
  inFrame_ = true;
  double unscaled = std::clamp(realDelta, 0.0, double(time_.maximumDelta));
  time_.unscaledDelta = float(unscaled);
  time_.unscaledTime += unscaled;
  time_.realTime += std::max(0.0, realDelta);
  ++time_.frameCount;
  routines_.setFrame(time_.frameCount);

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onInput();
  // After the input step, which reads only unscaled and real time, so a pause the input reports
  // holds this frame's game time and physics already.
  time_.delta = gameTimeHeld() ? 0.0f : float(unscaled * std::max(0.0f, time_.timeScale));
  time_.time += time_.delta;
  time_.sinceSceneLoad += time_.delta;
  stepPhysics();

  runStartPoint();
  hookLists_.frame.forEach([this](Component& c) { guarded(c, "onFrame", [&] { c.onFrame(); }); });

  timers_.fire(time_.time);
  routines_.resumeTimed(time_.time, time_.realTime);
  routines_.resumeFrame(time_.frameCount);
  routines_.resumeConditions();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onUpdate();
  runPosted();

  hookLists_.lateFrame.forEach([this](Component& c) { guarded(c, "onLateFrame", [&] { c.onLateFrame(); }); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onRender();
  endOfFrame();
}

void Runtime::stepPhysics() {
  const double step = time_.physicsStep;
  physicsAccumulator_ += time_.delta;
  // A frame that fell far behind (a stall, a debugger break) would otherwise run so many steps
  // that the next frame falls further behind still; the backlog beyond the cap is dropped.
  const double catchUp = std::min(double(kMaxPhysicsStepsPerFrame), std::ceil(kMaxPhysicsSecondsPerFrame / step) + 1) * step;
  if (physicsAccumulator_ > catchUp + 1e-9) {
    Log::warning("Physics fell " + std::to_string(int(std::lround((physicsAccumulator_ - catchUp) * 1000))) +
                 " ms behind; the backlog is dropped");
    physicsAccumulator_ = catchUp;
  }
  // A small tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
  while (physicsAccumulator_ + 1e-9 >= step) {
    physicsAccumulator_ -= step;
    time_.inPhysicsStep = true;
    time_.physicsTime += step;
    runStartPoint();
    hookLists_.physicsStep.forEach([this](Component& c) { guarded(c, "onPhysicsStep", [&] { c.onPhysicsStep(); }); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onPhysicsStep(float(step));
    routines_.resumePhysicsStep();
    time_.inPhysicsStep = false;
  }
}

void Runtime::runStartPoint() {
  // Components enabled by another's onFirstFrame start in the same point.
  // The batch is a member so its buffer and the queue's are reused, not reallocated.
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    std::vector<Ref<Component>>& batch = startBatch_;
    batch.clear();
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->enableNotified_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      addToLists(*c);
      guarded(*c, "onFirstFrame", [&] { c->onFirstFrame(); });
    }
    batch.clear();
  }
}

void Runtime::runPosted() {
  postedRunning_.clear();
  postedRunning_.swap(posted_);
  for (auto& work : postedRunning_) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::error(std::string("Exception in posted work: ") + e.what());
    }
  }
  postedRunning_.clear();
}

void Runtime::post(std::function<void()> work) { posted_.push_back(std::move(work)); }

void Runtime::endOfFrame() {
  routines_.resumeEndOfFrame();
  flushDestroyed();
  inFrame_ = false;
  {
    LifecycleScope scope(*this);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onEndOfFrame();
  }
}

// ---- lifecycle ----

void Runtime::wakeObject(SceneObject& o) {
  if (o.awake_) return;
  o.awake_ = true;
  for (size_t i = 0; i < o.components_.size(); ++i) wakeComponent(*o.components_[i]);
}

void Runtime::wakeComponent(Component& c) {
  if (c.created_ || c.destroyPending_) return;
  if (!c.type_) {
    Log::error("A component was added without a type; it is ignored");
    return;
  }
  c.created_ = true;
  guarded(c, "onCreate", [&] { c.onCreate(); });
  if (c.isActiveAndEnabled()) becameActive(c);
}

void Runtime::becameActive(Component& c) {
  if (!c.created_ || c.destroyPending_) return;
  if (!c.enableNotified_) {
    c.enableNotified_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
  }
  if (!c.enableNotified_ || !c.isActiveAndEnabled()) return;  // onEnable turned it off again
  if (c.started_) {
    addToLists(c);
  } else if (!c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.emplace_back(&c);
  }
}

void Runtime::becameInactive(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  removeFromLists(c);
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Runtime::addToLists(Component& c) {
  hookLists_.each([&](HookList& list, uint32_t hook) {
    if (c.type_->hooks & hook) list.add(c);
  });
}

void Runtime::removeFromLists(Component& c) {
  hookLists_.each([&](HookList& list, uint32_t) { list.remove(c); });
}

void Runtime::setAppPaused(bool paused) {
  appPaused_ = paused;
  LifecycleScope scope(*this);
  hookLists_.appPause.forEach([&](Component& c) { guarded(c, "onAppPause", [&] { c.onAppPause(paused); }); });
}

void Runtime::setAppFocused(bool focused) {
  appFocused_ = focused;
  LifecycleScope scope(*this);
  hookLists_.appFocus.forEach([&](Component& c) { guarded(c, "onAppFocus", [&] { c.onAppFocus(focused); }); });
}

// ---- destruction ----

void Runtime::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  if (deferring()) {
    object.visit([](SceneObject& x) { x.destroyPending_ = true; });
    pendingDestroyObjects_.emplace_back(&object);
    return;
  }
  destroyNow(object);
}

void Runtime::destroy(Component& component) {
  if (component.destroyPending_) return;
  if (deferring()) {
    // Disabled at once so it does no more work this frame; freed at the end.
    {
      LifecycleScope scope(*this);
      becameInactive(component);
    }
    component.destroyPending_ = true;
    pendingDestroyComponents_.emplace_back(&component);
    return;
  }
  destroyNow(component);
}

void Runtime::destroyNow(SceneObject& root) {
  if (subtreeDepth_ == subtrees_.size()) subtrees_.emplace_back();
  std::vector<SceneObject*>& subtree = subtrees_[subtreeDepth_];
  struct Depth {
    size_t& depth;
    explicit Depth(size_t& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(subtreeDepth_);
  subtree.clear();
  root.collectDescendants(subtree);
  {
    LifecycleScope scope(*this);
    for (SceneObject* o : subtree) o->destroyPending_ = true;
    for (SceneObject* o : subtree)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        routines_.stopAll(c);
        timers_.cancel(c);
        becameInactive(c);
      }
    for (SceneObject* o : subtree)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        for (auto* system : systems_) system->onComponentDestroyed(c);
        if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
        c.destroyPending_ = true;
        c.created_ = false;
      }
  }
  // Detach the root, then free the whole subtree.
  root.transform_.leaveParent();
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) removeFromLists(*c);
    o->scene().release(*o).reset();
  }
}

void Runtime::destroyNow(Component& c) {
  SceneObject& o = c.object();
  {
    LifecycleScope scope(*this);
    routines_.stopAll(c);
    timers_.cancel(c);
    becameInactive(c);
    for (auto* system : systems_) system->onComponentDestroyed(c);
    if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    c.destroyPending_ = true;
  }
  removeFromLists(c);
  auto& list = o.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Runtime::flushDestroyed() {
  if (flushing_) return;
  flushing_ = true;
  bool wasInFrame = inFrame_;
  // Destruction may ask for more destruction; a bounded number of passes
  // keeps a pathological chain from stalling the frame (the rest waits).
  for (int pass = 0; pass < kDestroyPasses; ++pass) {
    if (pendingDestroyObjects_.empty() && pendingDestroyComponents_.empty()) break;
    // Swapped with member batches, so the buffers are reused from pass to pass and frame to frame.
    auto& objects = destroyingObjects_;
    auto& components = destroyingComponents_;
    objects.swap(pendingDestroyObjects_);
    components.swap(pendingDestroyComponents_);
    inFrame_ = true;  // keep new requests deferred while this pass runs
    for (auto& ref : components)
      if (Component* c = ref.get()) destroyNow(*c);
    for (auto& ref : objects)
      if (SceneObject* o = ref.get()) destroyNow(*o);
    objects.clear();
    components.clear();
  }
  inFrame_ = wasInFrame;
  flushing_ = false;
}

LifecycleScope::~LifecycleScope() {
  if (--rt_.depth_ == 0 && !rt_.inFrame_) rt_.flushDestroyed();
}

// ---- scenes ----

Scene& Runtime::createScene(std::string name, int buildIndex, std::string path) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex, std::move(path)));
  Scene& s = *scenes_.back();
  if (!active_) active_ = &s;
  return s;
}

void Runtime::unloadScene(Scene& scene) {
  if (&scene == persistent_) {
    Log::error("The scene of objects kept across loads cannot be unloaded");
    return;
  }
  teardown(scene);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
  if (it != scenes_.end()) {
    // Objects a hook re-parented elsewhere are gone with their scene too.
    scenes_.erase(it);
  }
  if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
}

// The one way objects leave in bulk (an unload, the runtime's end), never deferred: the scene goes
// with them. Roots are held by Ref, since one root's last hooks may destroy another; objects that
// those hooks make in the scene go too, within the passes, and what a runaway chain leaves after
// them is taken off every list and freed with the scene without its hooks.
void Runtime::teardown(Scene& scene) {
  for (int pass = 0; pass < kDestroyPasses && !scene.roots().empty(); ++pass) {
    std::vector<Ref<SceneObject>> roots(scene.roots().begin(), scene.roots().end());
    for (auto& r : roots)
      if (r && &r->scene() == &scene) destroyNow(*r);
  }
  for (auto& o : scene.owned_)
    for (auto& c : o->components_) endWork(*c);
}

// A component about to be freed without its hooks: nothing may call it again.
void Runtime::endWork(Component& c) {
  routines_.stopAll(c);
  timers_.cancel(c);
  removeFromLists(c);
  for (auto* system : systems_) system->onComponentDestroyed(c);
}

Scene* Runtime::findScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<SceneObject*> Runtime::allObjects() const {
  std::vector<SceneObject*> out;
  for (Scene* s : scenes())
    for (SceneObject* o : s->allObjects()) out.push_back(o);
  return out;
}

SceneObject* Runtime::findObject(std::string_view path) const {
  for (Scene* s : scenes())
    if (SceneObject* o = s->find(path)) return o;
  return nullptr;
}

SceneObject* Runtime::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  for (Scene* s : scenes()) {
    s->visitUntil([&](SceneObject& o) {
      if (o.activeInHierarchy() && o.tag() == tag && !o.destroyPending()) found = &o;
      return found != nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

size_t Runtime::nextSystemId() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Runtime::destroySystems() {
  while (!ownedOrder_.empty()) {
    OwnedSystem owned = owned_[ownedOrder_.back()];
    owned_[ownedOrder_.back()] = {};
    ownedOrder_.pop_back();
    owned.destroy(owned.object);
  }
}

void Runtime::addSystem(RuntimeSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Runtime::removeSystem(RuntimeSystem& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

}  // namespace qv
