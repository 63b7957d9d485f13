#include "platform/runtime/Scene.h"

#include <algorithm>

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

void Scene::wake(SceneObject& root) {
  LifecycleScope scope(*runtime_);
  root.visit([&](SceneObject& o) { runtime_->wakeObject(o); });
}

SceneObject* Scene::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (SceneObject* r : roots_)
    if (r->name() == head && !r->destroyPending())
      return slash == std::string_view::npos ? r : r->findByPath(path.substr(slash + 1));
  return nullptr;
}

std::vector<SceneObject*> Scene::allObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(owned_.size());
  for (SceneObject* r : roots_) r->collectDescendants(out);
  return out;
}

void Scene::adopt(std::unique_ptr<SceneObject> object) {
  object->scene_ = this;
  owned_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::release(SceneObject& object) {
  auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& p) { return p.get() == &object; });
  if (it == owned_.end()) return nullptr;
  auto out = std::move(*it);
  *it = std::move(owned_.back());
  owned_.pop_back();
  return out;
}

void Scene::addRoot(SceneObject& o, int index) {
  if (index < 0 || index > int(roots_.size())) roots_.push_back(&o);
  else roots_.insert(roots_.begin() + index, &o);
}

void Scene::removeRoot(SceneObject& o) {
  auto it = std::find(roots_.begin(), roots_.end(), &o);
  if (it != roots_.end()) roots_.erase(it);
}

}  // namespace qv
