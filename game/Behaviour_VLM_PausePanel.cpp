#include "game/Behaviour_VLM_PausePanel.h"

#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_PausePanel::describe(Schema<Behaviour_VLM_PausePanel>& s) {
  s.field("_panel", &Behaviour_VLM_PausePanel::_panel);
  s.op("Pause", &Behaviour_VLM_PausePanel::Pause).op("Resume", &Behaviour_VLM_PausePanel::Resume);
}

void Behaviour_VLM_PausePanel::Pause() {
  GameManager* gm = GameManager::instance.get();
  if (_paused || !gm || gm->gameState != GameState::Play) return;
  _paused = true;
  gm->PauseGame();
  Time& t = runtime().time();
  _timeScale = t.timeScale;
  t.timeScale = 0;
  if (SceneObject* panel = _panel.get()) panel->setActive(true);
}

void Behaviour_VLM_PausePanel::Resume() {
  if (!_paused) return;
  _paused = false;
  runtime().time().timeScale = _timeScale;
  if (SceneObject* panel = _panel.get()) panel->setActive(false);
  if (GameManager* gm = GameManager::instance.get()) gm->PlayGame();
}

// Coming back to the app leaves the panel up: the player resumes when ready.
void Behaviour_VLM_PausePanel::onAppPause(bool paused) {
  if (paused) Pause();
}

void Behaviour_VLM_PausePanel::onAppFocus(bool focused) {
  if (!focused) Pause();
}

// Restart and Menu leave the scene while paused; the next scene runs at the normal pace.
void Behaviour_VLM_PausePanel::onDestroy() {
  if (_paused) runtime().time().timeScale = _timeScale;
}

}  // namespace qv
