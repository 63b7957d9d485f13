/*
 * Turns level starts and ends into callback-slot calls and keeps the level counter and start time
 * behind them. A start saves the level and stamps the time; an end reports the elapsed time,
 * raises its outcome slot, then updates and saves the counter. Listeners therefore run while the
 * counter still names the level that ended.
 */
#include "services/QorvaAnalytics.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"

namespace qv {

CallbackSlot<std::string> QorvaAnalytics::OnRegisterEvent;
CallbackSlot<std::string, float> QorvaAnalytics::OnRegisterEventWithValue;
CallbackSlot<> QorvaAnalytics::OnRegisterProgressStart;
CallbackSlot<> QorvaAnalytics::OnRegisterProgressWin;
CallbackSlot<std::string> QorvaAnalytics::OnRegisterProgressWinSomewhere;
CallbackSlot<> QorvaAnalytics::OnRegisterProgressLose;
int32_t QorvaAnalytics::_currentLevel = 1;
DateTime QorvaAnalytics::_levelStartDateTime{};

namespace {
// Uses the runtime's clock when there is a runtime, so start and end follow the same clock as the
// rest of the run, and the system clock otherwise.
DateTime localNow() {
  Runtime* rt = Runtime::current();
  return rt ? rt->clock().localNow() : SystemClock().localNow();
}
}  // namespace

void QorvaAnalytics::registerReset() {
  static const bool registered = [] {
    Statics::onReset("QorvaAnalytics", [] {
      OnRegisterEvent.clear();
      OnRegisterEventWithValue.clear();
      OnRegisterProgressStart.clear();
      OnRegisterProgressWin.clear();
      OnRegisterProgressWinSomewhere.clear();
      OnRegisterProgressLose.clear();
      // Only the copy in memory goes back to 1; the saved level stays in the preferences until
      // Initialize reads it again.
      _currentLevel = 1;
      _levelStartDateTime = DateTime{};
    });
    return true;
  }();
  (void)registered;
}

void QorvaAnalytics::Initialize() {
  registerReset();
  PrefsStore& prefs = Prefs::store();
  // With no saved level the counter keeps its present value, 1 at launch.
  if (prefs.hasKey(kLevelKey)) _currentLevel = prefs.getInt(kLevelKey);
}

void QorvaAnalytics::RegisterEvent(const std::string& eventName) {
  registerReset();
  OnRegisterEvent.raise(eventName);
}

void QorvaAnalytics::RegisterEvent(const std::string& eventName, float eventValue) {
  registerReset();
  OnRegisterEventWithValue.raise(eventName, eventValue);
}

void QorvaAnalytics::saveLevel() { Prefs::store().setInt(kLevelKey, _currentLevel); }

void QorvaAnalytics::RegisterLevelProgressStart() {
  registerReset();
  saveLevel();
  _levelStartDateTime = localNow();
  OnRegisterProgressStart.raise();
}

void QorvaAnalytics::RegisterLevelProgressWin() {
  registerReset();
  RegisterLevelTimeProgress();
  OnRegisterProgressWin.raise();
  // Must follow the slots: winning level 4 sends level_004:level_time, raises the win, and only
  // then saves 5.
  ++_currentLevel;
  saveLevel();
}

void QorvaAnalytics::RegisterLevelProgressWin(const std::string& where) {
  registerReset();
  RegisterLevelTimeProgress();
  OnRegisterProgressWinSomewhere.raise(where);
  ++_currentLevel;
  saveLevel();
}

void QorvaAnalytics::RegisterLevelProgressLose(bool levelIncrementOnLose) {
  registerReset();
  RegisterLevelTimeProgress();
  OnRegisterProgressLose.raise();
  if (levelIncrementOnLose) ++_currentLevel;
  // Saved whether or not the level moved.
  saveLevel();
}

// A level that ended without a start in this process has no duration: the
// span from the minimum date would be some two thousand years of seconds.
void QorvaAnalytics::RegisterLevelTimeProgress() {
  const std::string id = GetLevelProgressString() + ":level_time";
  if (_levelStartDateTime == DateTime{}) {
    Log::warning("No level start was registered since launch; " + id + " is not sent.");
    return;
  }
  const Ticks span = localNow() - _levelStartDateTime;
  // Divided as double and narrowed last; 1.5 seconds of ticks gives 1.5. The two-argument overload
  // sends it through OnRegisterEventWithValue.
  RegisterEvent(id, float(double(span.count()) / double(kTicksPerSecond)));
}

std::string QorvaAnalytics::GetLevelProgressString() {
  char digits[16];
  // Widened first because the lowest int32_t has no positive counterpart in 32 bits. Level 7 gives
  // level_007 and level -5 gives level_-005; a sign and ten digits still fit the buffer.
  const long long level = _currentLevel;
  std::snprintf(digits, sizeof digits, "%s%03lld", level < 0 ? "-" : "", std::llabs(level));
  return std::string("level_") + digits;
}

}  // namespace qv
