/*
 * Builds small agent worlds for tests: the constructor registers the types, world() makes the
 * managers and the grid, and then agents and targets are placed around them. Objects that need
 * settings are created asleep, given their components and fields, and then woken, so start-up code
 * sees the final values. A test still has to run a frame before new targets are in the manager's
 * list.
 */
#pragma once
// A runtime with the agents' types registered (timed calls by operation
// name), a game manager, an agents manager and a navigation grid.
#include <functional>
#include <string>

#include "agents/Behaviour_Agent.h"
#include "agents/Behaviour_TargetSubscribe.h"
#include "agents/Manager_Agents.h"
#include "agents/RegisterAgents.h"
#include "components/RegisterComponents.h"
#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "platform/events/Delegate.h"
#include "platform/nav/DestinationSetter.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathMover.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class AgentsFixture : public TestRuntime {
 protected:
  AgentsFixture() {
    registerCoreComponents(registry);
    registerPhysicsComponents(registry);
    registerComponentsComponents(registry);
    registerAgentsComponents(registry);
  }

  template <class T>
  T& configured(std::string name, const std::function<void(T&)>& setup, Vec3 at = {}) {
    SceneObject& o = scene().createAsleep(std::move(name));
    o.transform().setPosition(at);
    T& c = o.addComponent<T>();
    setup(c);
    scene().wake(o);
    return c;
  }

  // Sets game and nav along the way. The grid is made before the agents manager because the
  // manager's set-up stores the pointer to it.
  Manager_Agents& world(FindMethod method = FindMethod::Distance, int size = 80) {
    game = &make("Game").addComponent<GameManager>();
    nav = &configured<NavGrid>("Nav", [&](NavGrid& g) { g.width = g.depth = size; });
    return configured<Manager_Agents>("Agents", [&](Manager_Agents& m) {
      m._findMethod = method;
      m._pathFinder = nav;
    });
  }

  Behaviour_Agent& agent(std::string name, Vec3 at, const std::function<void(Behaviour_Agent&)>& setup = {}) {
    SceneObject& o = scene().createAsleep(std::move(name));
    o.transform().setPosition(at);
    // The mover and the destination setter go on first, so they are already there when the agent
    // is added and woken.
    o.addComponent<PathMover>();
    o.addComponent<DestinationSetter>();
    auto& a = o.addComponent<Behaviour_Agent>();
    if (setup) setup(a);
    scene().wake(o);
    return a;
  }

  Transform& target(std::string name, Vec3 at, int weight = 10) {
    return configured<Behaviour_TargetSubscribe>(std::move(name), [&](auto& t) { t._weight = weight; }, at).transform();
  }

  // The delegate holds a reference, so the counter must outlive the last raise of the event.
  static Delegate<void()> counter(int& count) {
    return Delegate<void()>::lambda([&count] { ++count; });
  }

  Registry registry;
  // Plain pointers to components on scene objects, null until world() or a test assigns them.
  GameManager* game = nullptr;
  NavGrid* nav = nullptr;
};

}  // namespace qv::testing
