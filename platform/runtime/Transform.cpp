#include "platform/runtime/Transform.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

int Transform::siblingIndex() const {
  if (parent_) {
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
  }
  auto& roots = object_->scene().roots();  // reading them closes any holes, so the index is exact
  if (object_->rootIndex_ < roots.size() && roots[object_->rootIndex_] == object_) return int(object_->rootIndex_);
  return int(std::find(roots.begin(), roots.end(), object_) - roots.begin());
}

void Transform::setSiblingIndex(int index) {
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    c.insert(c.begin() + std::clamp(index, 0, int(c.size())), this);
  } else {
    Scene& s = object_->scene();
    s.removeRoot(*object_);
    s.addRoot(*object_, index);
  }
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? qv::scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * qv::scale(localScale_, local);
  return parent_ ? parent_->transformPoint(p) : p;
}

static Vec3 safeDivide(Vec3 v, Vec3 s) {
  auto d = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  return safeDivide(localRotation_.inverse() * (p - localPosition_), localScale_);
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

void Transform::setRotation(Quat world) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

void Transform::lookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 dir = worldTarget - position();
  if (dir.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(dir, up));
}

bool Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return true;
  if (newParent && newParent->isChildOf(*this)) {
    Log::error("Cannot make " + object_->name() + " a child of its own descendant " + newParent->object().name());
    return false;
  }
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();

  Scene& oldScene = object_->scene();
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
  } else {
    oldScene.removeRoot(*object_);
  }
  parent_ = newParent;
  Scene& newScene = newParent ? newParent->object().scene() : oldScene;
  if (&newScene != &oldScene) {
    std::vector<SceneObject*> subtree;
    object_->collectDescendants(subtree);
    for (SceneObject* o : subtree) newScene.adopt(oldScene.release(*o));
  }
  if (newParent) newParent->children_.push_back(this);
  else newScene.addRoot(*object_);

  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one();
    localScale_ = safeDivide(worldScale, parentScale);
  }
  bool parentActive = parent_ ? parent_->object().activeInHierarchy() : true;
  object_->refreshActiveInHierarchy(parentActive);
  return true;
}

}  // namespace qv
