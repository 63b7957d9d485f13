#pragma once
// A runtime with the events' and the core's types registered, plus a counter
// component whose operation an authored listener can call.
#include <string>

#include "core/RegisterCore.h"
#include "events/RegisterEvents.h"
#include "platform/events/EventHook.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class Test_Counter : public Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  static void describe(Schema<Test_Counter>& s) { s.op("Hit", &Test_Counter::Hit); }
};

class EventsFixture : public TestRuntime {
 protected:
  EventsFixture() {
    registerCoreComponents(registry);
    registerPhysicsComponents(registry);
    registerEventsComponents(registry);
    registry.component<Test_Counter>("Test_Counter");
    counter = &make("Counter").addComponent<Test_Counter>();
  }

  // An authored listener calling the counter, as a scene file would write it.
  void listen(EventHookBase& hook) {
    AuthoredListener l;
    l.target = &counter->object();
    l.operation = "Hit";
    hook.addAuthored(l);
  }
  int hits() const { return counter->hits; }

  Registry registry;
  Test_Counter* counter = nullptr;
};

}  // namespace qv::testing
