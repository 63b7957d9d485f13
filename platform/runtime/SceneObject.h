#pragma once
// A named object in a scene: a transform, components, children, an active
// flag, a tag and a layer. Its scene owns it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ComponentBase.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace qv {

class Component;
class Scene;
class Runtime;
struct ComponentType;

class SceneObject : public Trackable {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  // Tags must be declared in the project; an unknown tag is refused (logged).
  bool setTag(std::string_view tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  Runtime& runtime() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // Components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Searches this object and then its descendants, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  Component* getComponent(const ComponentType& type) const;

  // Adds a component and runs its creation (and enabling) at once, unless the
  // object is still being built by a loader, which wakes all its parts later.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> component);

  // Destruction is deferred to the end of the frame inside a running loop.
  void destroy();
  bool destroyPending() const { return destroyPending_; }
  // Keeps this object (it must be a root) across scene loads.
  void keepAcrossLoads();

  SceneObject* parent() const;
  SceneObject* findChild(std::string_view name) const;
  // "a/b/c" below this object.
  SceneObject* findByPath(std::string_view path) const;
  std::string path() const;
  // Visits this object and every descendant, depth first, pre-order.
  template <class F>
  void visit(F&& f);
  // The same walk until `f` returns true; true when it stopped there.
  template <class F>
  bool visitUntil(F&& f);

  bool awake() const { return awake_; }

 private:
  friend class Scene;
  friend class Runtime;
  friend class Transform;
  friend class Component;

  void collectDescendants(std::vector<SceneObject*>& out);
  void refreshActiveInHierarchy(bool parentActive);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool awake_ = false;  // components' onCreate has run
  // Positions in the scene's lists, so taking the object out costs O(1).
  size_t ownedIndex_ = 0;
  size_t rootIndex_ = SIZE_MAX;  // SIZE_MAX unless a root
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (auto* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  const_cast<SceneObject*>(this)->visit([&](SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (auto& c : o.components_)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent())
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  owned->Component::type_ = &componentTypeOf<T>();
  addComponent(std::unique_ptr<Component>(std::move(owned)));
  return ref;
}

template <class F>
void SceneObject::visit(F&& f) {
  f(*this);
  // Index loop: a visitor may add children, which are then visited too. Gaps are skipped.
  for (size_t i = 0; i < transform_.children_.size(); ++i)
    if (Transform* t = transform_.children_[i]) t->object().visit(f);
}

template <class F>
bool SceneObject::visitUntil(F&& f) {
  if (f(*this)) return true;
  for (size_t i = 0; i < transform_.children_.size(); ++i)
    if (Transform* t = transform_.children_[i]; t && t->object().visitUntil(f)) return true;
  return false;
}

}  // namespace qv
