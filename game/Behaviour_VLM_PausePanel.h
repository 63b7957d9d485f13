#pragma once
// The pause of a level: the HUD's pause button, the application going to the
// background and the window losing focus all pause the game (state Pause,
// game time stopped, so nothing moves under the panel) and show `_panel`,
// which offers Resume, Restart and Menu. Resume plays on. A pause that comes
// when the level is not in Play (won, or paused already) changes nothing.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

class Behaviour_VLM_PausePanel : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_PausePanel>& s);

  void Pause();
  void Resume();
  bool paused() const { return _paused; }

  void onAppPause(bool paused) override;
  void onAppFocus(bool focused) override;
  void onDestroy() override;

 private:
  Ref<SceneObject> _panel;
  bool _paused = false;
  float _timeScale = 1;
};

}  // namespace qv
