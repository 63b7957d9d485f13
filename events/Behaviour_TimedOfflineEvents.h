#pragma once
// Real-time rewards (daily-reward style) that become available after amounts of wall-clock time,
// also while the game is closed. The cycle's start S and the last claim are kept in the prefs
// store as 64-bit dates, each reward's claim as a boolean entry; upcoming rewards are announced
// as local notifications.
//
// A reward is available once the clock reaches its moment: its reference (the last claim, or S
// before any, in Await mode; S in the other modes) plus its requirement, moved to one second past
// midnight of that day when the requirement holds whole days. Days are counted on the UTC clock or
// the local one. A lost span or reset span of zero means "never".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/OfflineEvents.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/DateTime.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_TimedOfflineEvents final : public Component {
 public:
  enum class Mode : int32_t { Await = 0, ForEach = 1, CumulativeForEach = 2 };

  static constexpr std::string_view FIRST_TIME = "DAILY_REWARD_FIRST_LOG";
  static constexpr std::string_view LAST_TIME = "DAILY_REWARD_LAST_LOG";

  // What UpdateNotifications last handed to the notification facade, kept for dumps and tests.
  struct Notice {
    int32_t id = 0;
    std::string title, text;
    DateTime when;  // local time
  };

  Mode _mode = Mode::Await;
  bool _useUTCOnDays = true;
  std::vector<OfflineEvents> _dailyEvents;
  int32_t _toResetDays = 0, _toResetHours = 0, _toResetMinutes = 0, _toResetSeconds = 0;
  int32_t _toLostDays = 0, _toLostHours = 0, _toLostMinutes = 0, _toLostSeconds = 0;

  static void describe(Schema<Behaviour_TimedOfflineEvents>& s);
  void onEnable() override { Initialize(); }

  void Earn(int dailyRwID);
  void Initialize();
  void ResetSave();
  void ResetEventsSave();

  void LoadTime();
  void LoadEvents();
  void TryInitializedTime();
  void CheckProgress();
  void CheckReset();
  void SaveTime();
  void UpdateNotifications();

  const std::optional<DateTime>& firstStartTime() const { return _firstStartTime; }
  const std::optional<DateTime>& lastRewardTime() const { return _lastRewardTime; }
  const std::vector<Notice>& notices() const { return notices_; }
  // The moment (on the days clock) a reward becomes available; nullopt before the cycle starts or
  // when it lies beyond the calendar.
  std::optional<DateTime> reachMoment(const OfflineEvents& reward) const;

 private:
  DateTime now() const;         // local
  DateTime daysClock() const;   // C(): UTC or local
  DateTime onDaysClock(const DateTime& local) const;
  std::optional<DateTime> reference() const;  // R: the last claim, else S
  bool lost() const;
  void resetCycle();
  std::string reportNotices() const;

  std::optional<DateTime> _firstStartTime;
  std::optional<DateTime> _lastRewardTime;
  std::vector<Notice> notices_;
  int initializing_ = 0;
  bool restart_ = false;
};

}  // namespace qv
