#pragma once
// A runtime with the game's, the core's and the physics' types registered,
// one physics step per frame, and small builders for the hammer's pieces.
#include <functional>
#include <string>

#include "core/RegisterCore.h"
#include "game/RegisterGame.h"
#include "platform/events/Delegate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class GameFixture : public TestRuntime {
 protected:
  GameFixture() {
    registerCoreComponents(registry);
    registerPhysicsComponents(registry);
    registerGameComponents(registry);
  }

  float step() const { return rt->time().physicsStep; }
  // Runs n frames of exactly one physics step each.
  void steps(int n) { frames(n, step()); }

  // Adds T to an object still asleep, lets `setup` set its authored fields, then wakes it.
  template <class T>
  T& makeConfigured(SceneObject& o, const std::function<void(T&)>& setup) {
    T& c = o.addComponent<T>();
    setup(c);
    return c;
  }
  SceneObject& asleep(std::string name, Vec3 position = {}) {
    SceneObject& o = scene().createAsleep(std::move(name));
    o.transform().setPosition(position);
    return o;
  }
  void wake(SceneObject& o) { scene().wake(o); }

  // A body in the z plane with no gravity and no drag: only the code under test moves it.
  RigidBody& planarBody(SceneObject& o) {
    o.addComponent<SphereCollider>().setRadius(0.2f);
    RigidBody& rb = o.addComponent<RigidBody>();
    rb.setUseGravity(false);
    rb.setAngularDrag(0);
    rb.setConstraints(AxisLocks::PositionZ | AxisLocks::RotationX | AxisLocks::RotationY);
    return rb;
  }

  static Delegate<void()> counter(int& count) {
    return Delegate<void()>::lambda([&count] { ++count; });
  }

  Registry registry;
};

}  // namespace qv::testing
