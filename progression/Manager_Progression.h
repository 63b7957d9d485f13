#pragma once
// The hub of every progression: announces each change of points at once and
// delivers level-ups in batches, after the frame's updates, to listeners in
// ascending order number. Process-wide; cleared with the runtime's statics.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Ref.h"

namespace qv {

class Behaviour_Progression;

class Manager_Progression {
 public:
  using LevelUpAction = Delegate<void(Behaviour_Progression*)>;

  static std::vector<Ref<Behaviour_Progression>> _progressionsLeveledUpCache;
  static std::vector<std::pair<LevelUpAction, int32_t>> OnProgressLevelUpActions;
  static CallbackSlot<Behaviour_Progression*> OnProgressUpdate;

  static void RegisterProgressionUpdate(Behaviour_Progression& progression);
  static void RegisterProgressionLevelUp(Behaviour_Progression& progression);
  // Refused with an error when the same listener (object and method) is registered already.
  static void AddActionOnProgressLevelUp(const LevelUpAction& action, int32_t order);
  static void RemoveActionOnProgressLevelUp(const LevelUpAction& action);

 private:
  static void deliverIfLatest(size_t queuedLength);
  static void registerReset();
};

}  // namespace qv
