/*
 * Serves as the base for component tests that reason in physics steps. The constructor fills the
 * registry before a derived fixture's members are built, so those can already use it. steps(n)
 * makes every frame exactly one physics step long, which lets a test work out its expected values
 * as n times step().
 */
#pragma once
// A runtime with the catalogue's, the core's and the physics' types
// registered, one physics step per frame when asked.
#include <functional>
#include <string>

#include "components/RegisterComponents.h"
#include "core/RegisterCore.h"
#include "platform/events/Delegate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class ComponentsFixture : public TestRuntime {
 protected:
  ComponentsFixture() {
    registerCoreComponents(registry);
    registerPhysicsComponents(registry);
    registerComponentsComponents(registry);
  }

  float step() const { return rt->time().physicsStep; }
  void steps(int n) { frames(n, step()); }

  // Gravity is off unless asked for, so a ball keeps its place until a test acts on it.
  SceneObject& ball(const std::string& name, Vec3 at, bool gravity = false) {
    SceneObject& o = make(name);
    o.transform().setPosition(at);
    o.addComponent<SphereCollider>().setRadius(0.5f);
    o.addComponent<RigidBody>().setUseGravity(gravity);
    return o;
  }
  SceneObject& floorBox(const std::string& name, Vec3 at) {
    SceneObject& o = make(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().setSize({20, 1, 20});
    return o;
  }
  // The delegate refers to the caller's variable, which must outlive every raise.
  static Delegate<void()> counter(int& count) {
    return Delegate<void()>::lambda([&count] { ++count; });
  }

  Registry registry;
};

}  // namespace qv::testing
