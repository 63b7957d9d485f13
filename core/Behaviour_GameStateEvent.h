#pragma once
// Raises OnState, after an optional delay, each time the game manager enters
// the chosen state. It subscribes once, on its first frame, so a listener
// that was disabled stays silent when enabled again.
#include "core/GameState.h"
#include "platform/events/CallbackSlot.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class GameManager;

class Behaviour_GameStateEvent : public Component {
 public:
  static void describe(Schema<Behaviour_GameStateEvent>& s);

  EventHook<> OnState;

  void onFirstFrame() override;
  void onDisable() override;

  // Each state event schedules its own call, so two quick ones raise twice.
  void Invoke();
  void CallEvent();

  GameState state() const { return _state; }
  void setState(GameState state) { _state = state; }
  float delay() const { return _delay; }
  void setDelay(float delay) { _delay = delay; }

 private:
  CallbackSlot<>* stateEvent(GameManager& gm) const;

  GameState _state = GameState::Play;
  float _delay = 0;
};

}  // namespace qv
