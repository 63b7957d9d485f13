#pragma once
// A loaded scene: it owns its objects; roots keep their authored order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

class Runtime;

class Scene : public Trackable {
 public:
  Scene(Runtime& runtime, std::string name, int buildIndex, std::string path);
  ~Scene() override;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::string& path() const { return path_; }
  Runtime& runtime() const { return *runtime_; }
  bool persistent() const { return persistent_; }

  // Creates an object and runs its components' creation at once.
  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  // For loaders: the object stays asleep until wake() is called on its root,
  // so every field and reference is set before any onCreate runs.
  SceneObject& createAsleep(std::string name, Transform* parent = nullptr);
  void wake(SceneObject& root);
  // For loaders that know how many objects and roots they are about to add, so the lists grow once.
  void reserve(size_t objects, size_t roots);

  const std::vector<SceneObject*>& roots() const {
    if (rootHoles_) compactRoots();
    return roots_;
  }
  size_t objectCount() const { return owned_.size(); }
  // "Root/Child/Grandchild"; the first match by name at each level.
  SceneObject* find(std::string_view path) const;
  // Every object, depth first in root order, inactive ones included.
  std::vector<SceneObject*> allObjects() const;
  // Visits them in that order without building the list, until `f` returns
  // true; true when it stopped there. `f` must not add or remove objects.
  template <class F>
  bool visitUntil(F&& f) const {
    for (SceneObject* r : roots_)
      if (r && r->visitUntil(f)) return true;
    return false;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = true) const;

 private:
  friend class Runtime;
  friend class SceneObject;
  friend class Transform;

  void adopt(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> release(SceneObject& object);
  void addRoot(SceneObject& o, int index = -1);
  void removeRoot(SceneObject& o);
  void compactRoots() const;

  Runtime* runtime_;
  std::string name_;
  int buildIndex_;
  std::string path_;
  bool persistent_ = false;
  std::vector<std::unique_ptr<SceneObject>> owned_;
  // A removed root leaves a hole (null), closed when roots() is read or once
  // holes are half the list, so unloading many roots stays linear.
  mutable std::vector<SceneObject*> roots_;
  mutable size_t rootHoles_ = 0;
};

template <class T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
  std::vector<T*> out;  // the only list made: no list of objects, none per object
  visitUntil([&](SceneObject& o) {
    if (includeInactive || o.activeInHierarchy())
      for (auto& c : o.components())
        if (!c->destroyed())
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return false;
  });
  return out;
}

}  // namespace qv
