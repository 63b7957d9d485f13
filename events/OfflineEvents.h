#pragma once
// One real-time reward of Behaviour_TimedOfflineEvents: how long after the cycle's reference
// moment it becomes available, whether it was claimed (kept under "DAILY_RW_" + id), the text of
// its notification, and the hooks raised when it becomes available and when it is claimed.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/events/EventHook.h"

namespace qv {

template <class T>
class Schema;

struct OfflineEvents {
  static constexpr std::string_view SAVE_KEY = "DAILY_RW";

  int32_t _id = 0;
  int32_t _nextRequiredDays = 0;
  int32_t _nextRequiredHours = 0;
  int32_t _nextRequiredMinutes = 0;
  int32_t _nextRequiredSeconds = 0;
  bool _hasEarned = false;
  std::string _title = "Daily Reward ready.";
  std::string _text = "Claim it now!";
  EventHook<> OnReach;
  EventHook<> OnEarn;

  int32_t id() const { return _id; }
  int32_t nextRequiredDays() const { return _nextRequiredDays; }
  int32_t nextRequiredHours() const { return _nextRequiredHours; }
  int32_t nextRequiredMinutes() const { return _nextRequiredMinutes; }
  int32_t nextRequiredSeconds() const { return _nextRequiredSeconds; }
  bool hasEarned() const { return _hasEarned; }
  const std::string& title() const { return _title; }
  const std::string& text() const { return _text; }

  std::string key() const { return std::string(SAVE_KEY) + "_" + std::to_string(_id); }
  // The requirement as one span of ticks, held within the calendar's range.
  int64_t requiredTicks() const;

  void Earn();
  void Save();
  void Load();
  void Reset();

  static void describe(Schema<OfflineEvents>& s);
};

// Days, hours, minutes and seconds as one span of ticks, clamped to the calendar's range so that
// large authored numbers cannot overflow.
int64_t spanTicks(int32_t days, int32_t hours, int32_t minutes, int32_t seconds);

}  // namespace qv
