#pragma once
// Static operations that the engine runs once each, after the first scene
// of a run has loaded, in no fixed order: none may depend on another having
// run first. Framework folders add theirs when they register their
// components; the registrations last for the process, the "has run" mark is
// reset with the runtime's statics so every run starts them again.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Random.h"

namespace qv {

class StartupHooks {
 public:
  using Hook = std::function<void()>;

  // Adding a name again replaces its hook, so registering twice runs it once.
  static void add(std::string name, Hook hook);
  static void remove(const std::string& name);
  static std::vector<std::string> names();

  // Runs every hook once, in the order of registration, or shuffled by
  // `shuffle` (tests use it to show the hooks do not depend on one another).
  // Does nothing when they have run since the last reset.
  static void runOnce(Random* shuffle = nullptr);
  static bool hasRun();

 private:
  struct Entry {
    std::string name;
    Hook hook;
  };
  static std::vector<Entry>& entries();
};

}  // namespace qv
