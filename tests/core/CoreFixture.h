#pragma once
// A fresh runtime with the game core's types registered, so timed calls by
// operation name resolve, plus small helpers for the tests of this folder.
#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "platform/events/Delegate.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class CoreFixture : public TestRuntime {
 protected:
  CoreFixture() { registerCoreComponents(registry); }

  GameManager& makeManager(std::string name = "GameManager") { return make(std::move(name)).addComponent<GameManager>(); }

  // Adds T to an object that is still asleep, lets `setup` set its fields, then wakes it: that
  // is how a loader hands authored values to a component before its onCreate runs.
  template <class T>
  T& makeConfigured(std::string name, const std::function<void(T&)>& setup) {
    SceneObject& o = scene().createAsleep(std::move(name));
    T& c = o.addComponent<T>();
    setup(c);
    scene().wake(o);
    return c;
  }

  // A listener that counts how often a slot or hook was raised.
  static Delegate<void()> counter(int& count) {
    return Delegate<void()>::lambda([&count] { ++count; });
  }

  Registry registry;
};

}  // namespace qv::testing
