/*
 * Relays one of the game manager's state events to the OnState hook. The manager's slot calls
 * Invoke, which schedules CallEvent, which raises the hook; disabling takes the subscription back.
 */
#include "core/Behaviour_GameStateEvent.h"

#include "core/GameManager.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_GameStateEvent::describe(Schema<Behaviour_GameStateEvent>& s) {
  s.field("_state", &Behaviour_GameStateEvent::_state).field("_delay", &Behaviour_GameStateEvent::_delay);
  s.hook("OnState", &Behaviour_GameStateEvent::OnState);
  s.op("Invoke", &Behaviour_GameStateEvent::Invoke).op("CallEvent", &Behaviour_GameStateEvent::CallEvent);
}

CallbackSlot<>* Behaviour_GameStateEvent::stateEvent(GameManager& gm) const {
  switch (_state) {
    case GameState::Play: return &gm.OnPlay;
    case GameState::Pause: return &gm.OnPause;
    case GameState::Wait: return &gm.OnWait;
    case GameState::Stop: return &gm.OnStop;
    case GameState::Win: return &gm.OnWin;
    case GameState::Lose: return &gm.OnLose;
  }
  return nullptr;
}

void Behaviour_GameStateEvent::onFirstFrame() {
  GameManager* gm = GameManager::instance.get();
  // There is no second attempt: if the manager does not exist by this first frame, the component
  // never subscribes.
  if (!gm) return;
  if (CallbackSlot<>* event = stateEvent(*gm)) *event += Delegate<void()>(this, &Behaviour_GameStateEvent::Invoke);
}

void Behaviour_GameStateEvent::onDisable() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  // The slot is looked up again from _state, so _state must still be the value used when
  // subscribing for the removal to find its delegate.
  if (CallbackSlot<>* event = stateEvent(*gm)) *event -= Delegate<void()>(this, &Behaviour_GameStateEvent::Invoke);
}

// The text matches the op name given in describe; keep the two spelled alike.
void Behaviour_GameStateEvent::Invoke() { callLater("CallEvent", _delay); }

void Behaviour_GameStateEvent::CallEvent() { OnState.raise(); }

}  // namespace qv
