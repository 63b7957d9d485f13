#pragma once
// Registers the debugger's standard actions (scene control, win and lose, game speed, currencies,
// the platform debug tools) on its first frame and again after every scene load, so the texts
// that name the active scene stay current; a same-named action keeps its place.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Scene;
class SceneManager;

class Behaviour_DefaultDebuggerOptions final : public Component {
 public:
  Ref<SceneObject> _performanceMonitor;
  Ref<SceneObject> _inGameConsole;
  Ref<SceneObject> _inspector;

  static void describe(Schema<Behaviour_DefaultDebuggerOptions>& s);
  void onFirstFrame() override;
  void onDestroy() override;

  void InitialzieDefaultDebugActions();

  void RestartScene();
  void LoopContinueScene();
  void WinGame();
  void LoseGame();
  void GameSpeedUp();
  void GameSpeedDown();
  void GameSpeedReset();
  void Motherload();
  void MaxGems();
  void SwitchPerformanceMonitor();
  void SwitchInGameConsole();
  void SwitchInspector();
  void ShowMediationTool() {}

 private:
  void OnSceneLoaded(Scene& scene);
  SceneManager* subscribed_ = nullptr;
};

}  // namespace qv
