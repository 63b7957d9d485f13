/*
 * Supplies the component, data and record types that scene files in tests can name, between them
 * covering plain values, lists, references, shared data, nested records, hooks and operations.
 * registerTestTypes hands them to a Registry, and each type lists its own members in a static
 * describe. Keeper and Journal hold state in function-local statics that no scene owns, so
 * registration also gives Statics a callback to clear each one.
 */
#pragma once
// Component, data and record types the scene-file tests author, registered under "Test_" names.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Statics.h"
#include "platform/scenes/SceneApi.h"

namespace qv::testing {

// The values leave a gap, so a name's position is not its value: Angry is second in the list but
// stands for 2.
enum class Mood { Calm = 0, Angry = 2 };

struct Reward {
  std::string id;
  int32_t amount = 0;
  static void describe(Schema<Reward>& s) { s.field("id", &Reward::id).field("amount", &Reward::amount); }
};

// Through next, one Difficulty can point to another, so data that refers to its own type can be
// authored as well as data holding records and templates.
struct Difficulty {
  float speedScale = 1;
  int32_t lives = 3;
  std::string label;
  std::vector<Reward> rewards;
  std::shared_ptr<ObjectTemplate> bonus;
  std::shared_ptr<Difficulty> next;
  static void describe(Schema<Difficulty>& s) {
    s.field("speedScale", &Difficulty::speedScale)
        .field("lives", &Difficulty::lives)
        .field("label", &Difficulty::label)
        .field("rewards", &Difficulty::rewards)
        .field("bonus", &Difficulty::bonus)
        .field("next", &Difficulty::next);
  }
};

class Counter : public Component {
 public:
  int32_t count = 0;
  void Add(int n) { count += n; }
  void Reset() { count = 0; }
  static void describe(Schema<Counter>& s) { s.field("count", &Counter::count).op("Add", &Counter::Add).op("Reset", &Counter::Reset); }
};

// Inherits Counter's fields and operations.
class BonusCounter : public Counter {
 public:
  float bonus = 0;
  static void describe(Schema<BonusCounter>& s) { s.field("bonus", &BonusCounter::bonus); }
};

class Mover : public Component {
 public:
  float speed = 1;
  Vec3 direction{};
  Color tint{};
  Mood mood = Mood::Calm;
  std::vector<Vec3> waypoints;
  Ref<Transform> goal;
  Ref<SceneObject> buddy;
  Ref<Counter> counter;
  std::shared_ptr<Difficulty> difficulty;
  std::shared_ptr<ObjectTemplate> spawn;
  Reward reward;
  EventHook<> OnArrive;
  EventHook<float> OnProgress;

  // What creation saw: fields and references must be set before onCreate.
  float speedAtCreate = -1;
  bool counterAtCreate = false;
  // Copies what is set at this moment, so a test can tell early from late assignment. If speed
  // were filled in afterwards, speedAtCreate would hold the default 1; if this never ran, it would
  // stay -1.
  void onCreate() override {
    speedAtCreate = speed;
    counterAtCreate = bool(counter);
  }
  void SetSpeed(float s) { speed = s; }

  static void describe(Schema<Mover>& s) {
    s.field("speed", &Mover::speed)
        .field("direction", &Mover::direction)
        .field("tint", &Mover::tint)
        .field("mood", &Mover::mood)
        .field("waypoints", &Mover::waypoints)
        .field("goal", &Mover::goal)
        .field("buddy", &Mover::buddy)
        .field("counter", &Mover::counter)
        .field("difficulty", &Mover::difficulty)
        .field("spawn", &Mover::spawn)
        .field("reward", &Mover::reward)
        .hook("OnArrive", &Mover::OnArrive)
        .hook("OnProgress", &Mover::OnProgress)
        .op("SetSpeed", &Mover::SetSpeed);
  }
};

// A singleton kept across loads: a later copy removes its own object while being created.
class Keeper : public Component {
 public:
  static Ref<Keeper>& instance() {
    static Ref<Keeper> r;
    return r;
  }
  // The first copy takes the slot and is kept across loads. A later copy finds another live
  // instance, destroys its own object and returns at once, so it never overwrites the slot. An
  // empty reference counts as free.
  void onCreate() override {
    if (instance() && instance().get() != this) {
      object().destroy();
      return;
    }
    instance() = this;
    object().keepAcrossLoads();
  }
  static void describe(Schema<Keeper>&) {}
};

// Writes its lifecycle calls, with its scene's name, to one list shared by every copy.
class Journal : public Component {
 public:
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  static void describe(Schema<Journal>&) {}

 private:
  // Reads the scene's name at the time of the call, giving lines such as "create First". onDestroy
  // comes here too, so the object must still reach its scene then.
  void note(const char* what) { lines().push_back(std::string(what) + " " + object().scene().name()); }
};

inline void registerTestTypes(Registry& r) {
  r.enumeration<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  r.record<Reward>("Test_Reward");
  r.data<Difficulty>("Test_Difficulty");
  r.component<Counter>("Test_Counter");
  // The second type argument names the base whose fields and operations are inherited; describe
  // lists only bonus.
  r.component<BonusCounter, Counter>("Test_BonusCounter");
  r.component<Mover>("Test_Mover");
  r.component<Keeper>("Test_Keeper");
  r.component<Journal>("Test_Journal");
  // Both statics would otherwise carry lines or a kept instance from one test into the next.
  Statics::onReset("Test_Journal.lines", [] { Journal::lines().clear(); });
  Statics::onReset("Test_Keeper.instance", [] { Keeper::instance() = nullptr; });
}

}  // namespace qv::testing
