/*
 * Builds progressions and level lists for the tests and writes down each level-up call as text. A
 * progression's storage keys begin with "P_" and its id, so a test can store a level or a total
 * before creating it. All recorders append to one shared vector, which makes the order among
 * listeners visible as well as the calls of one listener.
 */
#pragma once
// Progressions built as a loader builds them, level lists as designers author
// them, and a recorder of the hub's level-up deliveries.
#include <memory>
#include <string>
#include <vector>

#include "progression/Behaviour_Progression.h"
#include "progression/Manager_Progression.h"
#include "progression/RegisterProgression.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {

class ProgressionFixture : public CoreFixture {
 protected:
  ProgressionFixture() { registerProgressionComponents(registry); }

  static std::shared_ptr<Data_LevelProgressList> list(LevelProgressAutoType type, std::vector<int64_t> entries,
                                                      int32_t cap = 0) {
    auto l = std::make_shared<Data_LevelProgressList>();
    l->id = "list";
    l->autoType = type;
    l->levelCap = cap;
    l->progressList = std::move(entries);
    return l;
  }
  // A frame has run by the time the reference is returned, so values that the load should find
  // must be stored before this call.
  Behaviour_Progression& progression(const std::string& id, std::shared_ptr<Data_LevelProgressList> data,
                                     bool autoLoad = true, int32_t startLevel = 1) {
    auto& p = makeConfigured<Behaviour_Progression>(id, [&](Behaviour_Progression& c) {
      c.configure(id, "P_" + id, autoLoad, true, startLevel);
      c.SetDataProgress(data);
    });
    frames(1);
    return p;
  }

  // Each call as "listener:progression@level", in the order the hub makes them.
  struct Recorder : Trackable {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void heard(Behaviour_Progression* p) {
      calls->push_back(name + ":" + p->id() + "@" + std::to_string(p->progressLevel()));
    }
  };
  Recorder& listen(const std::string& name, int32_t order) {
    recorders.push_back(std::make_unique<Recorder>());
    Recorder& r = *recorders.back();
    r.calls = &calls;
    r.name = name;
    Manager_Progression::AddActionOnProgressLevelUp({&r, &Recorder::heard}, order);
    return r;
  }

  std::vector<std::string> calls;
  // Held by pointer because the hub is given each recorder's address, which must not move when the
  // vector grows.
  std::vector<std::unique_ptr<Recorder>> recorders;
};

}  // namespace qv::testing
