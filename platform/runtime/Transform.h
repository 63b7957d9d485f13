#pragma once
// Placement of a scene object in its parent's space. World values are
// composed from the parents on demand (position, rotation, lossy scale).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

class SceneObject;

class Transform : public Trackable {
 public:
  explicit Transform(SceneObject& owner) : object_(&owner) {}

  SceneObject& object() const { return *object_; }
  Transform* parent() const { return parent_; }
  int childCount() const { return int(children().size()); }
  Transform& child(int i) const { return *children()[size_t(i)]; }
  // Reading the children closes the gaps that removals left, so the list is exact.
  const std::vector<Transform*>& children() const {
    if (childGaps_) closeGaps();
    return children_;
  }
  // Makes room for `extra` more children, so a parent that carries objects
  // now and then (a moving platform) never allocates to take one on.
  void reserveChildren(int extra) { children_.reserve(children_.size() + size_t(std::max(0, extra))); }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  bool isChildOf(const Transform& ancestor) const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEuler() const { return localRotation_.euler(); }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  void setLocalEuler(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 euler() const { return rotation().euler(); }
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setEuler(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
  void setPositionAndRotation(Vec3 p, Quat q) { setPosition(p); setRotation(q); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  void rotate(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * Quat::fromEuler(eulerDegrees)); }
  void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

  // Re-parents; with keepWorld the world placement is unchanged. A parent
  // that is this transform or one of its descendants is refused (logged).
  bool setParent(Transform* newParent, bool keepWorld = true);

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Runtime;

  // Every edit of a parent's children or a scene's roots goes through these two. Leaving leaves a
  // gap (null) in the parent's list, closed when the children are read or once gaps are half the
  // list, so destroying many children of one parent one at a time stays linear.
  void leaveParent();
  void joinParent(Transform* parent);
  void closeGaps() const;

  SceneObject* object_;
  Transform* parent_ = nullptr;
  // Walks inside the runtime read children_ directly and skip the gaps.
  mutable std::vector<Transform*> children_;
  mutable uint32_t childGaps_ = 0;
  uint32_t childIndex_ = 0;  // place in the parent's children_ while it has a parent
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace qv
