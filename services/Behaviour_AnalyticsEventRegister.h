#pragma once
// Analytics events and level progress from editor hooks (a game-state
// listener's OnState, a button), and optionally one event at every enabling.
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_AnalyticsEventRegister : public Component {
 public:
  static void describe(Schema<Behaviour_AnalyticsEventRegister>& s);
  void onEnable() override;

  void RegisterEvent(const std::string& ev);
  void RegisterGameStart();
  void RegisterGameWin();
  void RegisterProgressLose(bool incrementLevelOnlose);

  std::string _eventToRegister;
  bool _callOnEnable = false;
};

// Raises its hook when enabled while the analytics level is `_level`; later
// level changes do not raise it.
class Behaviour_AnalyticsLevelCheck : public Component {
 public:
  static void describe(Schema<Behaviour_AnalyticsLevelCheck>& s);
  void onEnable() override;
  EventHook<>& OnLevelReachedEvent() { return _onLevelReachedEvent; }

  int32_t _level = 3;
  EventHook<> _onLevelReachedEvent;
};

}  // namespace qv
