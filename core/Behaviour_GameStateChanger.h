#pragma once
// One operation for buttons and event hooks: put the game into a chosen state.
#include "core/GameState.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class GameManager;

class Behaviour_GameStateChanger : public Component {
 public:
  static void describe(Schema<Behaviour_GameStateChanger>& s);

  // Exactly the manager's operation for the state, final-state rule included.
  void ChangeGameState();

  GameState newGameState() const { return _newGameState; }
  void setNewGameState(GameState state) { _newGameState = state; }

 private:
  GameManager* _gm() const;

  GameState _newGameState = GameState::Win;
};

}  // namespace qv
