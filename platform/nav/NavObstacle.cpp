/*
 * Watches the combined box of the object's colliders and tells the current grid when it changes.
 * The stored box is the last one handled, not last frame's, and known_ says whether it holds
 * anything.
 */
#include "platform/nav/NavObstacle.h"

#include <algorithm>

#include "platform/nav/NavGrid.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void NavObstacle::describe(Schema<NavObstacle>& s) { s.field("moveThreshold", &NavObstacle::moveThreshold); }

// Leaves min and max untouched when there is no collider, so callers must look at the result
// first.
bool NavObstacle::currentBox(Vec3& min, Vec3& max) const {
  bool any = false;
  for (Collider* c : object().getComponentsInChildren<Collider>()) {
    const Bounds b = c->bounds();
    if (!any) {
      min = b.min();
      max = b.max();
    } else {
      min = {std::min(min.x, b.min().x), std::min(min.y, b.min().y), std::min(min.z, b.min().z)};
      max = {std::max(max.x, b.max().x), std::max(max.y, b.max().y), std::max(max.z, b.max().z)};
    }
    any = true;
  }
  return any;
}

void NavObstacle::onFirstFrame() { known_ = currentBox(min_, max_); }

void NavObstacle::onLateFrame() {
  Vec3 mn, mx;
  if (!currentBox(mn, mx)) return;
  // Both corners are compared because a box that grows may move only one. Slow drift adds up: at
  // 0.02 a frame and a threshold of 0.05, the third frame reports 0.06.
  if (known_ && (mn - min_).length() < moveThreshold && (mx - max_).length() < moveThreshold) return;
  if (NavGrid* grid = NavGrid::main()) {
    if (known_) grid->requestRescan(min_, max_);
    grid->requestRescan(mn, mx);
  }
  min_ = mn;
  max_ = mx;
  known_ = true;
}

// A disabled obstacle no longer blocks: the grid looks at its place again.
void NavObstacle::onDisable() {
  if (!known_) return;
  if (NavGrid* grid = NavGrid::main()) grid->requestRescan(min_, max_);
  // Makes the next late frame after enabling report the box again, even if it never moved.
  known_ = false;
}

}  // namespace qv
