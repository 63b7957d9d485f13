/*
 * Decides when timed rewards are reached, from the first start and the last claim kept in
 * preferences. Initialize loads these moments and the events' state, sets the start on a first
 * run, raises OnReach for a reached reward, restarts the cycle when it is due, then saves and
 * renews the reminders. Earn marks a reward as claimed and moves the last claim. The moments are
 * held in local time, and the comparisons for reaching and resetting move to UTC when
 * _useUTCOnDays is set.
 */
#include "events/Behaviour_TimedOfflineEvents.h"

#include "core/Extension_Prefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "services/QorvaNotifications.h"

namespace qv {

using Self = Behaviour_TimedOfflineEvents;

void Self::describe(Schema<Self>& s) {
  s.field("_mode", &Self::_mode)
      .field("_useUTCOnDays", &Self::_useUTCOnDays)
      .field("_dailyEvents", &Self::_dailyEvents)
      .field("_toResetDays", &Self::_toResetDays)
      .field("_toResetHours", &Self::_toResetHours)
      .field("_toResetMinutes", &Self::_toResetMinutes)
      .field("_toResetSeconds", &Self::_toResetSeconds)
      .field("_toLostDays", &Self::_toLostDays)
      .field("_toLostHours", &Self::_toLostHours)
      .field("_toLostMinutes", &Self::_toLostMinutes)
      .field("_toLostSeconds", &Self::_toLostSeconds);
  s.report("notifications", &Self::reportNotices);
  s.op("Earn", &Self::Earn)
      .op("Initialize", &Self::Initialize)
      .op("ResetSave", &Self::ResetSave)
      .op("ResetEventsSave", &Self::ResetEventsSave)
      .op("LoadTime", &Self::LoadTime)
      .op("LoadEvents", &Self::LoadEvents)
      .op("TryInitializedTime", &Self::TryInitializedTime)
      .op("CheckProgress", &Self::CheckProgress)
      .op("CheckReset", &Self::CheckReset)
      .op("SaveTime", &Self::SaveTime)
      .op("UpdateNotifications", &Self::UpdateNotifications);
}

namespace {
// An empty result stands for a moment beyond the DateTime range, which callers treat as never
// reached.
std::optional<DateTime> plus(const DateTime& t, int64_t ticks) {
  if (!DateTime::inRange(t.ticks + ticks)) return std::nullopt;  // both within ±kMaxTicks: no overflow
  return DateTime{t.ticks + ticks, t.kind};
}
}  // namespace

DateTime Self::now() const { return runtime().clock().localNow(); }

DateTime Self::daysClock() const { return _useUTCOnDays ? runtime().clock().utcNow() : now(); }

// Shifting the clock can change the date: 01:00 local at an offset of two hours is 23:00 UTC on
// the day before, and the day rules then count from that day.
DateTime Self::onDaysClock(const DateTime& local) const {
  if (!_useUTCOnDays) return local;
  return {local.ticks - runtime().clock().utcOffsetTicks(), DateKind::Utc};
}

std::optional<DateTime> Self::reference() const { return _lastRewardTime ? _lastRewardTime : _firstStartTime; }

std::optional<DateTime> Self::reachMoment(const OfflineEvents& reward) const {
  // Await measures from the last claim, or from the first start before there is one. The other
  // modes measure from the first start, so claiming late does not push later rewards back.
  std::optional<DateTime> from = _mode == Mode::Await ? reference() : _firstStartTime;
  if (!from) return std::nullopt;
  DateTime base = onDaysClock(*from);
  // A requirement of exactly one day from Monday 18:00 gives Tuesday 18:00 here, and the day rule
  // below pulls it back to Tuesday 00:00:01.
  std::optional<DateTime> t = plus(base, reward.requiredTicks());
  // A day-based requirement is met at the start of the day it lands on, not at the hour of the claim.
  if (t && reward._nextRequiredDays >= 1 && t->date() != base.date()) t = plus(t->date(), kTicksPerSecond);
  return t;
}

bool Self::lost() const {
  const int64_t span = spanTicks(_toLostDays, _toLostHours, _toLostMinutes, _toLostSeconds);
  std::optional<DateTime> r = reference();
  // A span of 0 turns losing off. Otherwise the time since the last claim counts, or since the
  // first start when nothing has been claimed; both sides are local time.
  return span > 0 && r && (now() - *r).count() >= span;
}

void Self::Initialize() {
  // A counter and not a flag, because an OnReach listener may call Initialize again; the inner
  // call must not make the outer one look finished to resetCycle.
  ++initializing_;
  // A reset inside a check starts the cycle again from the first step; the second pass starts at
  // now with positive spans, so it cannot reset again.
  for (int pass = 0; pass < 3; ++pass) {
    restart_ = false;
    LoadTime();
    LoadEvents();
    // Has to follow LoadTime, or a stored start would count as missing, and precede CheckProgress,
    // which does nothing without a start.
    TryInitializedTime();
    CheckProgress();
    if (!restart_) CheckReset();
    // Saving is left to the next pass, since the reset has just cleared both moments and a new
    // start is not set yet.
    if (restart_) continue;
    SaveTime();
    UpdateNotifications();
    break;
  }
  --initializing_;
}

// Inside Initialize it only asks the running loop for another pass, which avoids recursion. When a
// check is called as an operation of its own, no loop is running, so it starts Initialize itself.
void Self::resetCycle() {
  for (OfflineEvents& e : _dailyEvents) e.Reset();
  ResetSave();
  if (initializing_ > 0) restart_ = true;
  else Initialize();
}

void Self::LoadTime() {
  const int64_t offset = runtime().clock().utcOffsetTicks();
  // Assigned only when a date is stored, so a moment already in memory is not wiped by an absent
  // entry.
  if (auto s = Extension_Prefs::GetDate(FIRST_TIME, offset)) _firstStartTime = s;
  if (auto r = Extension_Prefs::GetDate(LAST_TIME, offset)) _lastRewardTime = r;
}

void Self::LoadEvents() {
  for (OfflineEvents& e : _dailyEvents) e.Load();
}

void Self::TryInitializedTime() {
  // An existing start is kept; replacing it would restart the countdown on each Initialize.
  if (!_firstStartTime) _firstStartTime = now();
}

void Self::CheckProgress() {
  if (!_firstStartTime) return;
  const DateTime c = daysClock();
  auto reached = [&](const OfflineEvents& e) {
    std::optional<DateTime> at = reachMoment(e);
    // The moment takes the clock's kind before the comparison, so that both sides carry the same
    // one.
    return at && c >= at->withKind(c.kind);
  };
  if (_mode == Mode::ForEach) {
    // In this mode a lost streak only silences the rewards, while CumulativeForEach below starts
    // the cycle again.
    if (lost()) return;
    for (OfflineEvents& e : _dailyEvents)
      if (!e._hasEarned && reached(e)) {
        // One reward per check: the first in list order that is reached and unclaimed. Later ones
        // wait for a check after it has been claimed.
        e.OnReach.raise();
        return;
      }
    return;
  }
  // Outside ForEach only the first unclaimed reward is considered, so a later one cannot overtake
  // it even if its own time has come.
  for (OfflineEvents& e : _dailyEvents) {
    if (e._hasEarned) continue;
    if (_mode == Mode::CumulativeForEach && lost()) {
      resetCycle();
      return;
    }
    if (reached(e)) e.OnReach.raise();
    return;
  }
}

void Self::CheckReset() {
  if (!_firstStartTime) return;
  // Await does not reset by time until the whole list has been claimed.
  if (_mode == Mode::Await)
    for (const OfflineEvents& e : _dailyEvents)
      if (!e._hasEarned) return;
  const int64_t span = spanTicks(_toResetDays, _toResetHours, _toResetMinutes, _toResetSeconds);
  if (span <= 0) return;
  DateTime b = onDaysClock(*_firstStartTime);
  // Same day rule as in reachMoment: a span of seven days from the 3rd at 18:00 ends on the 10th
  // at 00:00:01, not at 18:00.
  std::optional<DateTime> t = plus(b, span);
  if (t && _toResetDays >= 1 && t->date() != b.date()) t = plus(t->date(), kTicksPerSecond);
  if (t && daysClock() >= t->withKind(b.kind)) resetCycle();
}

void Self::SaveTime() {
  const int64_t offset = runtime().clock().utcOffsetTicks();
  if (_firstStartTime) Extension_Prefs::SetDate(FIRST_TIME, *_firstStartTime, offset);
  if (_lastRewardTime) Extension_Prefs::SetDate(LAST_TIME, *_lastRewardTime, offset);
}

void Self::UpdateNotifications() {
  notices_.clear();
  if (!_firstStartTime) return;
  const DateTime c = daysClock();
  const int64_t offset = runtime().clock().utcOffsetTicks();
  for (const OfflineEvents& e : _dailyEvents) {
    if (e._hasEarned) continue;
    std::optional<DateTime> at = reachMoment(e);
    // A reward already available needs no reminder; the next one in ForEach still does.
    if (at && *at > c.withKind(at->kind)) {
      // Reminders are registered in local time, so a UTC moment gets the offset back: 23:00 UTC at
      // two hours becomes 01:00 the next day.
      DateTime local = _useUTCOnDays ? DateTime{at->ticks + offset, DateKind::Local} : at->withKind(DateKind::Local);
      // Tested again because adding the offset can leave the range that plus checked before.
      if (DateTime::inRange(local.ticks)) {
        notices_.push_back({e._id, e._title, e._text, local});
        QorvaNotifications::RegisterNotification(e._id, e._title, e._text, local);
      }
    }
    // The other modes go through the list one reward at a time, so only the first unclaimed one
    // can get a reminder.
    if (_mode != Mode::ForEach) break;
  }
}

// Whether the reward has been reached is for the caller to know; reachMoment is not consulted.
// Every entry with the id is marked, and an unknown id leaves the last claim unchanged.
void Self::Earn(int dailyRwID) {
  for (OfflineEvents& e : _dailyEvents)
    if (e._id == dailyRwID) {
      e.Earn();
      _lastRewardTime = now();
    }
  // Kept at once: a game closed before the next enabling must not lose the claim's moment.
  SaveTime();
  UpdateNotifications();
}

void Self::ResetSave() {
  // A stored date takes two entries, so both must go; the suffixes have to match those
  // Extension_Prefs uses.
  for (std::string_view key : {FIRST_TIME, LAST_TIME}) {
    Prefs::store().deleteKey(std::string(key) + "_lowBits");
    Prefs::store().deleteKey(std::string(key) + "_highBits");
  }
  // Cleared in memory too, because the next SaveTime would otherwise write the old moments back.
  _firstStartTime.reset();
  _lastRewardTime.reset();
  for (OfflineEvents& e : _dailyEvents) e.Reset();
}

// Leaves both moments alone, so the rewards become claimable again while the original countdown
// runs on.
void Self::ResetEventsSave() {
  for (OfflineEvents& e : _dailyEvents) e.Reset();
}

// Lists the reminders from the last UpdateNotifications as id and local time, parted by
// semicolons; empty when there are none.
std::string Self::reportNotices() const {
  std::string out;
  for (const Notice& n : notices_) out += (out.empty() ? "" : "; ") + std::to_string(n.id) + " at " + n.when.toIso8601();
  return out;
}

}  // namespace qv
