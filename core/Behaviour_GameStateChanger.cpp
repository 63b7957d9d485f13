/*
 * Translates the stored state into the matching call on the game manager, looked up afresh at each
 * request.
 */
#include "core/Behaviour_GameStateChanger.h"

#include "core/GameManager.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_GameStateChanger::describe(Schema<Behaviour_GameStateChanger>& s) {
  s.field("_newGameState", &Behaviour_GameStateChanger::_newGameState);
  s.op("ChangeGameState", &Behaviour_GameStateChanger::ChangeGameState);
}

GameManager* Behaviour_GameStateChanger::_gm() const { return GameManager::instance.get(); }

void Behaviour_GameStateChanger::ChangeGameState() {
  GameManager* gm = _gm();
  // Without a manager the request is dropped, not kept for later.
  if (!gm) return;
  // There is no default branch, so a value outside these six states changes nothing.
  switch (_newGameState) {
    case GameState::Play: gm->PlayGame(); break;
    case GameState::Pause: gm->PauseGame(); break;
    case GameState::Wait: gm->WaitGame(); break;
    case GameState::Stop: gm->StopGame(); break;
    case GameState::Win: gm->WinGame(); break;
    case GameState::Lose: gm->LoseGame(); break;
  }
}

}  // namespace qv
