/*
 * Keeps a path from the grid up to date and steers the object along it with limited acceleration
 * and turning. Each frame first decides whether to search again, then follow() moves toward the
 * point at corner_. Setting a destination only marks the path dirty, so the search itself waits
 * for onFrame.
 */
#include "platform/nav/PathMover.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavGrid.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void PathMover::describe(Schema<PathMover>& s) {
  using T = PathMover;
  s.field("maxSpeed", &T::maxSpeed)
      .field("acceleration", &T::acceleration)
      .field("rotationSpeed", &T::rotationSpeed)
      .field("slowdownDistance", &T::slowdownDistance)
      .field("endReachedDistance", &T::endReachedDistance)
      .field("repathInterval", &T::repathInterval);
  s.op("ClearDestination", &T::clearDestination);
  s.report("velocity", &T::velocity);
}

void PathMover::onCreate() { path_.reserve(64); }

void PathMover::setDestination(Vec3 destination) {
  // Setting the same point every frame costs nothing and leaves reachedEnd_ alone.
  if (!hasDestination_ || (destination - destination_).length() > 1e-4f) {
    // Has to run before destination_ is overwritten, as it compares the old node with the new one.
    // The null test comes first so that nodeAt is not called without a grid.
    dirty_ = dirty_ || !hasDestination_ || NavGrid::main() == nullptr ||
             !(NavGrid::main()->nodeAt(destination) == NavGrid::main()->nodeAt(destination_));
    destination_ = destination;
    reachedEnd_ = false;
    // Within the same node the path stays; only its end follows the destination.
    if (!dirty_ && !path_.empty()) {
      path_.back().x = destination.x;
      path_.back().z = destination.z;
    }
  }
  hasDestination_ = true;
}

void PathMover::clearDestination() {
  // The velocity is kept on purpose of follow(), which brakes it to zero over the next frames.
  hasDestination_ = false;
  reachedEnd_ = false;
  path_.clear();
  corner_ = 0;
}

void PathMover::repath(NavGrid& grid) {
  // Without a path path_ comes back empty, and follow() then brakes to a stop until a later search
  // succeeds.
  grid.findPath(transform().position(), destination_, path_);
  corner_ = 0;
  sinceRepath_ = 0;
  dirty_ = false;
  // Starts at -1, which no scan count equals, so the first frame with a destination and a grid
  // searches.
  scanSeen_ = grid.scans();
}

void PathMover::onFrame() {
  const float dt = time().delta;
  sinceRepath_ += dt;
  if (hasDestination_) {
    if (NavGrid* grid = NavGrid::main())
      if (dirty_ || scanSeen_ != grid->scans() || sinceRepath_ >= repathInterval) repath(*grid);
  }
  // Runs without a destination too, so a cleared mover can slow down.
  follow(dt);
}

void PathMover::follow(float dt) {
  Transform& t = transform();
  Vec3 pos = t.position();
  // Corners already reached are passed; the last point is where the walk ends.
  while (corner_ + 1 < int(path_.size())) {
    Vec3 d = path_[size_t(corner_)] - pos;
    // Distances ignore height, since path points carry the height the search started from.
    d.y = 0;
    if (d.length() > std::max(endReachedDistance, 0.25f)) break;
    ++corner_;
  }
  Vec3 desired{};
  if (hasDestination_ && corner_ < int(path_.size())) {
    Vec3 toCorner = path_[size_t(corner_)] - pos;
    toCorner.y = 0;
    Vec3 toEnd = path_.back() - pos;
    toEnd.y = 0;
    const float remaining = toEnd.length();
    if (corner_ + 1 == int(path_.size()) && remaining <= endReachedDistance) {
      reachedEnd_ = true;
    } else if (toCorner.length() > 1e-5f) {
      // With a slowdown distance of 1 and 0.5 remaining, a maximum speed of 3 becomes 1.5. The
      // floor of 0.05 keeps 0.15, so the mover does not creep ever slower without arriving.
      const float slow = slowdownDistance > 0 ? std::min(1.0f, remaining / slowdownDistance) : 1.0f;
      desired = toCorner.normalized() * (maxSpeed * std::max(slow, 0.05f));
    }
  }
  // Change the velocity toward the desired one at most by the acceleration.
  Vec3 change = desired - velocity_;
  // An acceleration of 20 at 0.02 seconds allows a change of 0.4 a frame, so reaching speed 3
  // takes 8 frames. An acceleration of 0 lifts the limit.
  const float maxChange = acceleration * dt;
  if (change.length() > maxChange && maxChange > 0) change = change.normalized() * maxChange;
  velocity_ = velocity_ + change;
  if (velocity_.length() > maxSpeed) velocity_ = velocity_.normalized() * maxSpeed;
  // Drops the last bit of braking speed, so the early return below can end the movement.
  if (desired.length() == 0 && velocity_.length() < 0.05f) velocity_ = {};
  if (velocity_.length() == 0) return;
  Vec3 step = velocity_ * dt;
  // Never step past the end of the path.
  if (corner_ + 1 == int(path_.size())) {
    Vec3 toEnd = path_.back() - pos;
    toEnd.y = 0;
    if (step.length() > toEnd.length()) step = toEnd;
  }
  t.setPosition(pos + step);
  if (rotationSpeed > 0 && velocity_.length() > 0.05f) {
    // Yaw 0 faces +z and 90 faces +x, hence x before z.
    const float target = std::atan2(velocity_.x, velocity_.z) * 57.2957795f;
    const float current = t.euler().y;
    // Wraps to the shorter way round: from 350 to 10 gives 200 - 180 = 20 degrees, not -340.
    float diff = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    const float maxTurn = rotationSpeed * dt;
    diff = std::clamp(diff, -maxTurn, maxTurn);
    t.setRotation(Quat::fromEuler({0, current + diff, 0}));
  }
}

}  // namespace qv
