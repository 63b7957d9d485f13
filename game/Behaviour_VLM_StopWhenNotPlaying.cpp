/*
 * Compares the game state with that of the previous frame and stops the input on the change out of
 * Play; a missing game manager counts as not playing.
 */
#include "game/Behaviour_VLM_StopWhenNotPlaying.h"

#include "core/GameManager.h"
#include "game/Behaviour_VLM_PlayerInput.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_StopWhenNotPlaying::describe(Schema<Behaviour_VLM_StopWhenNotPlaying>& s) {
  s.field("_input", &Behaviour_VLM_StopWhenNotPlaying::_input);
}

void Behaviour_VLM_StopWhenNotPlaying::onFrame() {
  GameManager* gm = GameManager::instance.get();
  bool playing = gm && gm->gameState == GameState::Play;
  if (_wasPlaying && !playing)
    if (Behaviour_VLM_PlayerInput* input = _input.get()) input->Stop();
  // Updated every frame, so that Stop runs once for each end of play.
  _wasPlaying = playing;
}

}  // namespace qv
