/*
 * Keeps a scene's objects in two lists: one owns them in no particular order, the other points at
 * the roots in order. Each object stores its position in both, so taking it out needs no search,
 * but whatever moves an entry must update that position. A new object is adopted, made a root,
 * moved under its parent if it has one, and only then woken.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>
#include <cstdint>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"

namespace qv {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex, std::string path)
    : runtime_(&runtime), name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

Scene::~Scene() = default;

SceneObject& Scene::createAsleep(std::string name, Transform* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *owned;
  adopt(std::move(owned));
  addRoot(o);
  // The object is made a root first because setParent begins by leaving the current place, which
  // for a parentless object is the root list.
  if (parent) {
    o.transform_.setParent(parent, false);
  }
  return o;
}

SceneObject& Scene::createObject(std::string name, Transform* parent) {
  SceneObject& o = createAsleep(std::move(name), parent);
  wake(o);
  return o;
}

void Scene::reserve(size_t objects, size_t roots) {
  owned_.reserve(owned_.size() + objects);
  roots_.reserve(roots_.size() + roots);
}

void Scene::wake(SceneObject& root) {
  LifecycleScope scope(*runtime_);
  root.visit([&](SceneObject& o) { runtime_->wakeObject(o); });
}

SceneObject* Scene::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Only the first live root with this name is searched: for "A/B", a second root A is not tried
  // when the first has no child B.
  for (SceneObject* r : roots_)
    if (r && r->name() == head && !r->destroyPending())
      return slash == std::string_view::npos ? r : r->findByPath(path.substr(slash + 1));
  return nullptr;
}

std::vector<SceneObject*> Scene::allObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(owned_.size());
  for (SceneObject* r : roots_)
    if (r) r->collectDescendants(out);
  return out;
}

void Scene::adopt(std::unique_ptr<SceneObject> object) {
  object->scene_ = this;
  object->ownedIndex_ = owned_.size();
  owned_.push_back(std::move(object));
}

// The last object takes the freed place; owned_ has no order of its own.
std::unique_ptr<SceneObject> Scene::release(SceneObject& object) {
  size_t i = object.ownedIndex_;
  QV_INVARIANT(i < owned_.size() && owned_[i].get() == &object, "an object is released by the scene that owns it");
  if (i >= owned_.size() || owned_[i].get() != &object) return nullptr;
  auto out = std::move(owned_[i]);
  // When the object is itself last, its slot is already empty after the move, so writing an index
  // through it would dereference null.
  if (i + 1 != owned_.size()) {
    owned_[i] = std::move(owned_.back());
    owned_[i]->ownedIndex_ = i;
  }
  owned_.pop_back();
  return out;
}

void Scene::addRoot(SceneObject& o, int index) {
  // For an index of 0 or more, roots() closes the holes first, so the index counts live roots and
  // the renumbering below meets no null.
  if (index < 0 || index >= int(roots().size())) {
    o.rootIndex_ = roots_.size();
    roots_.push_back(&o);
    return;
  }
  roots_.insert(roots_.begin() + index, &o);
  for (size_t i = size_t(index); i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
}

void Scene::removeRoot(SceneObject& o) {
  size_t i = o.rootIndex_;
  QV_INVARIANT(i < roots_.size() && roots_[i] == &o, "a root leaves the roots of its own scene");
  if (i >= roots_.size() || roots_[i] != &o) return;
  o.rootIndex_ = SIZE_MAX;
  roots_[i] = nullptr;
  ++rootHoles_;
  while (!roots_.empty() && !roots_.back()) {
    roots_.pop_back();
    --rootHoles_;
  }
  // With five roots, removing 0 and 1 leaves two holes; removing 2 makes three, more than half,
  // and the list shrinks to two.
  if (rootHoles_ * 2 > roots_.size()) compactRoots();
}

void Scene::compactRoots() const {
  size_t out = 0;
  for (SceneObject* r : roots_) {
    if (!r) continue;
    r->rootIndex_ = out;
    roots_[out++] = r;
  }
  roots_.resize(out);
  rootHoles_ = 0;
}

}  // namespace qv
