/*
 * Lets scene hooks drive the static analytics facade. One component forwards its operations to the
 * facade and holds no progress itself; the other compares the facade's level with its own at
 * enabling. Both work on the same process-wide level, so the check's result depends on which
 * progress calls ran before it.
 */
#include "services/Behaviour_AnalyticsEventRegister.h"

#include "platform/schema/Schema.h"
#include "services/QorvaAnalytics.h"

namespace qv {

void Behaviour_AnalyticsEventRegister::describe(Schema<Behaviour_AnalyticsEventRegister>& s) {
  s.field("_eventToRegister", &Behaviour_AnalyticsEventRegister::_eventToRegister)
      .field("_callOnEnable", &Behaviour_AnalyticsEventRegister::_callOnEnable);
  s.op("RegisterEvent", &Behaviour_AnalyticsEventRegister::RegisterEvent)
      .op("RegisterGameStart", &Behaviour_AnalyticsEventRegister::RegisterGameStart)
      .op("RegisterGameWin", &Behaviour_AnalyticsEventRegister::RegisterGameWin)
      .op("RegisterProgressLose", &Behaviour_AnalyticsEventRegister::RegisterProgressLose);
}

void Behaviour_AnalyticsEventRegister::onEnable() {
  if (_callOnEnable) RegisterEvent(_eventToRegister);
}

void Behaviour_AnalyticsEventRegister::RegisterEvent(const std::string& ev) { QorvaAnalytics::RegisterEvent(ev); }
void Behaviour_AnalyticsEventRegister::RegisterGameStart() { QorvaAnalytics::RegisterLevelProgressStart(); }
void Behaviour_AnalyticsEventRegister::RegisterGameWin() { QorvaAnalytics::RegisterLevelProgressWin(); }
// True moves the analytics level on after the loss, false keeps it for another try at the same
// level.
void Behaviour_AnalyticsEventRegister::RegisterProgressLose(bool incrementLevelOnlose) {
  QorvaAnalytics::RegisterLevelProgressLose(incrementLevelOnlose);
}

void Behaviour_AnalyticsLevelCheck::describe(Schema<Behaviour_AnalyticsLevelCheck>& s) {
  s.field("_level", &Behaviour_AnalyticsLevelCheck::_level);
  s.hook("_onLevelReachedEvent", &Behaviour_AnalyticsLevelCheck::_onLevelReachedEvent);
}

void Behaviour_AnalyticsLevelCheck::onEnable() {
  // Equality, not a minimum: with `_level` 3, enabling at level 4 raises nothing.
  if (_level == QorvaAnalytics::getCurrentLevel()) _onLevelReachedEvent.raise();
}

}  // namespace qv
