/*
 * Computes a reward's requirement in ticks and carries its claimed flag between memory and the
 * prefs store, where rewards with the same id share one entry.
 */
#include "events/OfflineEvents.h"

#include <algorithm>

#include "core/Extension_Prefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/DateTime.h"
#include "platform/schema/Schema.h"

namespace qv {

int64_t spanTicks(int32_t days, int32_t hours, int32_t minutes, int32_t seconds) {
  // The sum is taken in 128 bits and clamped only at the end, so parts of opposite sign cancel
  // first: 1 day and -24 hours give 0.
  __int128 t = __int128(days) * kTicksPerDay + __int128(hours) * kTicksPerHour + __int128(minutes) * kTicksPerMinute +
               __int128(seconds) * kTicksPerSecond;
  const __int128 limit = DateTime::kMaxTicks;
  return int64_t(std::clamp(t, -limit, limit));
}

int64_t OfflineEvents::requiredTicks() const {
  return spanTicks(_nextRequiredDays, _nextRequiredHours, _nextRequiredMinutes, _nextRequiredSeconds);
}

// Listeners run before the flag is set and saved, so on a first claim hasEarned() still reads
// false inside them.
void OfflineEvents::Earn() {
  OnEarn.raise();
  _hasEarned = true;
  Save();
}

void OfflineEvents::Save() { Extension_Prefs::SetBool(key(), _hasEarned); }

// Without a stored entry the flag keeps the value it already has.
void OfflineEvents::Load() {
  if (Prefs::store().hasKey(key())) _hasEarned = Extension_Prefs::GetBool(key());
}

void OfflineEvents::Reset() {
  _hasEarned = false;
  Prefs::store().deleteKey(key());
}

void OfflineEvents::describe(Schema<OfflineEvents>& s) {
  s.field("_id", &OfflineEvents::_id)
      .field("_nextRequiredDays", &OfflineEvents::_nextRequiredDays)
      .field("_nextRequiredHours", &OfflineEvents::_nextRequiredHours)
      .field("_nextRequiredMinutes", &OfflineEvents::_nextRequiredMinutes)
      .field("_nextRequiredSeconds", &OfflineEvents::_nextRequiredSeconds)
      .field("_hasEarned", &OfflineEvents::_hasEarned)
      .field("_title", &OfflineEvents::_title)
      .field("_text", &OfflineEvents::_text)
      .field("OnReach", &OfflineEvents::OnReach)
      .field("OnEarn", &OfflineEvents::OnEarn);
}

}  // namespace qv
