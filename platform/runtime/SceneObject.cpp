/*
 * Keeps an object's effective active state, its components and its place in the hierarchy
 * consistent as they change. A change of active state runs down the subtree, reaching an object's
 * components first, then its children, then the runtime's systems. The transforms hold the
 * hierarchy, so parent, child and path lookups go through them, while ownership sits with the
 * scene.
 */
#include "platform/runtime/SceneObject.h"

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"

namespace qv {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::runtime() const { return scene_->runtime(); }

bool SceneObject::setTag(std::string_view tag) {
  if (!runtime().project().hasTag(tag)) {
    Log::error("Tag: " + std::string(tag) + " is not defined.");
    return false;
  }
  tag_ = std::string(tag);
  return true;
}

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::error("A layer must be between 0 and 31; " + name_ + " keeps layer " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  LifecycleScope scope(runtime());
  refreshActiveInHierarchy(parent() ? parent()->activeInHierarchy_ : true);
}

// Stops when the effective state stays the same, since descendants depend on nothing else above
// them: switching on a child of an inactive parent notifies nobody.
void SceneObject::refreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Runtime& rt = runtime();
  if (awake_) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.destroyPending_) continue;
      // On deactivation, disabled components are told too and their routines stopped; on
      // activation only enabled ones are told.
      if (!now) rt.routines().stopAll(c);
      if (now && c.enabled_) rt.becameActive(c);
      else if (!now) rt.becameInactive(c);
    }
  }
  // The field is read again for each child because a hook may have switched this object meanwhile.
  for (size_t i = 0; i < transform_.children_.size(); ++i)
    if (Transform* t = transform_.children_[i]) t->object().refreshActiveInHierarchy(activeInHierarchy_);
  for (auto* system : rt.systems_) system->onObjectActiveChanged(*this);
}

Component* SceneObject::getComponent(const ComponentType& type) const {
  for (auto& c : components_) {
    if (c->destroyed()) continue;
    // Walking the base chain lets a request for a base type match a derived component.
    for (const ComponentType* t = &c->type(); t; t = t->base)
      if (t == &type) return c.get();
  }
  return nullptr;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  // These links are set before waking, so creation code can already reach its object, runtime and
  // time.
  c.object_ = this;
  c.state_->runtime = &runtime();
  c.time_ = &runtime().time();
  components_.push_back(std::move(component));
  ++runtime().componentsAdded_;
  if (awake_) {
    LifecycleScope scope(runtime());
    runtime().wakeComponent(c);
  }
  return c;
}

void SceneObject::destroy() { runtime().destroy(*this); }

void SceneObject::keepAcrossLoads() {
  if (parent()) {
    Log::warning("Only root objects can be kept across scene loads; " + name_ + " has a parent");
    return;
  }
  Scene& target = runtime().persistentScene();
  if (&scene() == &target) return;
  std::vector<SceneObject*> subtree;
  collectDescendants(subtree);
  Scene& old = scene();
  // Leaving comes before the move and joining after it, because both act on the root list of the
  // object's current scene, which adopt changes.
  transform_.leaveParent();
  for (SceneObject* o : subtree) target.adopt(old.release(*o));
  transform_.joinParent(nullptr);
}

SceneObject* SceneObject::parent() const {
  return transform_.parent_ ? &transform_.parent_->object() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (Transform* t : transform_.children_)
    if (t && t->object().name_ == name) return &t->object();
  return nullptr;
}

SceneObject* SceneObject::findByPath(std::string_view path) const {
  const SceneObject* at = this;
  // An empty path gives this object itself. Each level takes the first matching child and does not
  // go back to try a namesake.
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
  return parent() ? parent()->path() + "/" + name_ : name_;
}

void SceneObject::collectDescendants(std::vector<SceneObject*>& out) {
  visit([&](SceneObject& o) { out.push_back(&o); });
}

}  // namespace qv
