/*
 * Maintains the parent and child links of transforms and converts between local and world space by
 * recursing up the parents. World values are worked out on each request. A change of parent goes
 * through leaveParent and then joinParent, with any move between scenes in between. Removed
 * children leave null gaps, and code that shifts entries must rewrite their childIndex_.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

int Transform::siblingIndex() const {
  if (parent_) {
    parent_->children();  // closes the gaps, so the index is exact
    QV_INVARIANT(parent_->children_[childIndex_] == this, "a child sits at its index in its parent's list");
    return int(childIndex_);
  }
  auto& roots = object_->scene().roots();  // reading them closes any holes, so the index is exact
  QV_INVARIANT(object_->rootIndex_ < roots.size() && roots[object_->rootIndex_] == object_,
               "a root sits at its index in its scene's roots");
  return int(object_->rootIndex_);
}

// A child's index is clamped, so -1 puts it first; for a root, addRoot takes an index out of range
// as last.
void Transform::setSiblingIndex(int index) {
  if (parent_) {
    auto& c = parent_->children_;
    parent_->children();
    size_t from = childIndex_;
    size_t to = size_t(std::clamp(index, 0, int(c.size()) - 1));
    c.erase(c.begin() + std::ptrdiff_t(from));
    c.insert(c.begin() + std::ptrdiff_t(to), this);
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) c[i]->childIndex_ = uint32_t(i);
  } else {
    Scene& s = object_->scene();
    s.removeRoot(*object_);
    s.addRoot(*object_, index);
  }
}

void Transform::leaveParent() {
  if (!parent_) {
    object_->scene().removeRoot(*object_);
    return;
  }
  Transform& p = *parent_;
  auto& c = p.children_;
  QV_INVARIANT(childIndex_ < c.size() && c[childIndex_] == this, "a child is in its parent's list");
  c[childIndex_] = nullptr;
  ++p.childGaps_;
  while (!c.empty() && !c.back()) {
    c.pop_back();
    --p.childGaps_;
  }
  // Of four children, removing 0 and 1 leaves two gaps, which is not more than half; removing 2
  // makes three and closes them.
  if (p.childGaps_ * 2 > c.size()) p.closeGaps();
  parent_ = nullptr;
}

void Transform::joinParent(Transform* parent) {
  QV_INVARIANT(!parent_, "an object joins a parent only after leaving the last one");
  parent_ = parent;
  if (!parent) {
    object_->scene().addRoot(*object_);
    return;
  }
  childIndex_ = uint32_t(parent->children_.size());
  parent->children_.push_back(this);
}

void Transform::closeGaps() const {
  size_t out = 0;
  for (Transform* t : children_) {
    if (!t) continue;
    t->childIndex_ = uint32_t(out);
    children_[out++] = t;
  }
  children_.resize(out);
  childGaps_ = 0;
}

// A transform counts as a child of itself here, which lets setParent refuse it as its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Rotations are left out of the product, so under a rotated, unevenly scaled parent this is an
// approximation.
Vec3 Transform::lossyScale() const { return parent_ ? qv::scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::transformPoint(Vec3 local) const {
  // Scale, then rotation, then translation: with position 1, scale 2 and no rotation, 3 on an axis
  // becomes 7, and inverseTransformPoint gives (7 - 1) / 2 = 3.
  Vec3 p = localPosition_ + localRotation_ * qv::scale(localScale_, local);
  return parent_ ? parent_->transformPoint(p) : p;
}

static Vec3 safeDivide(Vec3 v, Vec3 s) {
  // A scale near zero yields 0 instead of infinity or NaN; the flattened coordinate cannot be
  // recovered.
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
  // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
  // is.
  if (dir.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(dir, up));
}

bool Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return true;
  // A cycle would make the recursive walks up and down the hierarchy never end.
  if (newParent && newParent->isChildOf(*this)) {
    Log::error("Cannot make " + object_->name() + " a child of its own descendant " + newParent->object().name());
    return false;
  }
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();

  Scene& oldScene = object_->scene();
  leaveParent();
  Scene& newScene = newParent ? newParent->object().scene() : oldScene;
  if (&newScene != &oldScene) {
    std::vector<SceneObject*> subtree;
    object_->collectDescendants(subtree);
    // Descendants move too, since each object is owned separately. leaveParent has to come before
    // this, as it uses the scene that adopt replaces.
    for (SceneObject* o : subtree) newScene.adopt(oldScene.release(*o));
  }
  joinParent(newParent);

  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one();
    // A world scale of 6 under a parent scale of 2 becomes a local 3.
    localScale_ = safeDivide(worldScale, parentScale);
  }
  bool parentActive = parent_ ? parent_->object().activeInHierarchy() : true;
  // Comes last, so hooks triggered by the change see the object in its new place.
  object_->refreshActiveInHierarchy(parentActive);
  return true;
}

}  // namespace qv
