#pragma once
// The analytics facade: named events and level progress handed to callback
// slots that an analytics binding fills. It keeps its own level counter,
// persisted under "current_level" and separate from the level manager's, and
// the start time of the running level, which turns a level's end into a
// timing event. Process-wide, reset with the runtime's statics.
#include <cstdint>
#include <string>

#include "platform/events/CallbackSlot.h"
#include "platform/runtime/DateTime.h"

namespace qv {

class QorvaAnalytics {
 public:
  static constexpr const char* kLevelKey = "current_level";

  // Start-up hook: the level saved by an earlier run, when there is one.
  static void Initialize();

  static void RegisterEvent(const std::string& eventName);
  static void RegisterEvent(const std::string& eventName, float eventValue);

  static void RegisterLevelProgressStart();
  static void RegisterLevelProgressWin();
  static void RegisterLevelProgressWin(const std::string& where);
  static void RegisterLevelProgressLose(bool levelIncrementOnLose);

  // "level_" and the level in at least three digits: level_001, level_1234.
  static std::string GetLevelProgressString();
  static int32_t getCurrentLevel() { return _currentLevel; }

  static CallbackSlot<std::string> OnRegisterEvent;
  static CallbackSlot<std::string, float> OnRegisterEventWithValue;
  static CallbackSlot<> OnRegisterProgressStart;
  static CallbackSlot<> OnRegisterProgressWin;
  static CallbackSlot<std::string> OnRegisterProgressWinSomewhere;
  static CallbackSlot<> OnRegisterProgressLose;

  static int32_t _currentLevel;
  // The minimum date until a level starts in this process.
  static DateTime _levelStartDateTime;

  static void registerReset();

 private:
  static void RegisterLevelTimeProgress();
  static void saveLevel();
};

}  // namespace qv
