/*
 * Fills the debugger with actions whose callbacks lead back to this component's methods, and
 * repeats the registration on sceneLoaded because the scene name is copied into the texts when an
 * action is added. The callbacks look up the scene system, GameManager or Manager_Scene at the
 * moment of the press, so an action does nothing when its target is absent. The subscription made
 * on the first frame is undone in onDestroy.
 */
#include "settings/Behaviour_DefaultDebuggerOptions.h"

#include "core/GameManager.h"
#include "core/Manager_Scene.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"
#include "settings/QorvaDebugger.h"

namespace qv {

void Behaviour_DefaultDebuggerOptions::describe(Schema<Behaviour_DefaultDebuggerOptions>& s) {
  s.field("_performanceMonitor", &Behaviour_DefaultDebuggerOptions::_performanceMonitor)
      .field("_inGameConsole", &Behaviour_DefaultDebuggerOptions::_inGameConsole)
      .field("_inspector", &Behaviour_DefaultDebuggerOptions::_inspector);
  // Op names are strings matched apart from the C++ names, so the spelling of the first one must
  // stay as it is for anything that refers to it. The speed and currency methods have no op and
  // are reached through the debugger actions below.
  s.op("InitialzieDefaultDebugActions", &Behaviour_DefaultDebuggerOptions::InitialzieDefaultDebugActions)
      .op("RestartScene", &Behaviour_DefaultDebuggerOptions::RestartScene)
      .op("LoopContinueScene", &Behaviour_DefaultDebuggerOptions::LoopContinueScene)
      .op("WinGame", &Behaviour_DefaultDebuggerOptions::WinGame)
      .op("LoseGame", &Behaviour_DefaultDebuggerOptions::LoseGame)
      .op("SwitchPerformanceMonitor", &Behaviour_DefaultDebuggerOptions::SwitchPerformanceMonitor)
      .op("SwitchInGameConsole", &Behaviour_DefaultDebuggerOptions::SwitchInGameConsole)
      .op("SwitchInspector", &Behaviour_DefaultDebuggerOptions::SwitchInspector);
}

// The direct call covers the scene that is already running; later scenes arrive through
// sceneLoaded.
void Behaviour_DefaultDebuggerOptions::onFirstFrame() {
  InitialzieDefaultDebugActions();
  if (SceneManager* scenes = runtime().findSystem<SceneManager>()) {
    subscribed_ = scenes;
    scenes->sceneLoaded += {this, &Behaviour_DefaultDebuggerOptions::OnSceneLoaded};
  }
}

void Behaviour_DefaultDebuggerOptions::onDestroy() {
  // The stored pointer is compared with the runtime's current scene manager before it is used,
  // since at shutdown that system may already be gone and the pointer would dangle.
  if (subscribed_ && runtime().findSystem<SceneManager>() == subscribed_)
    subscribed_->sceneLoaded -= {this, &Behaviour_DefaultDebuggerOptions::OnSceneLoaded};
  subscribed_ = nullptr;
}

void Behaviour_DefaultDebuggerOptions::OnSceneLoaded(Scene&) { InitialzieDefaultDebugActions(); }

void Behaviour_DefaultDebuggerOptions::InitialzieDefaultDebugActions() {
  Scene* active = runtime().activeScene();
  const std::string sceneName = active ? active->name() : std::string();
  // Wraps a method in a callback that holds a Ref instead of a bare this, so pressing a button
  // after the component is destroyed does nothing.
  auto call = [this](void (Behaviour_DefaultDebuggerOptions::*fn)()) {
    Ref<Behaviour_DefaultDebuggerOptions> self(this);
    return [self, fn] {
      if (self) (self.get()->*fn)();
    };
  };
  using B = Behaviour_DefaultDebuggerOptions;
  QorvaDebugger::AddAction(call(&B::RestartScene), "Restart Scene", "Progression", "Restarting scene `" + sceneName + "`");
  QorvaDebugger::AddAction(call(&B::LoopContinueScene), "Next Scene", "Progression", "");
  // There is no callback: the action exists only for its log line, which is the scene name.
  QorvaDebugger::AddAction(nullptr, "Log Scene Name", "Progression", sceneName);
  QorvaDebugger::AddAction(call(&B::WinGame), "Win Game", "Progression", "You win :)");
  QorvaDebugger::AddAction(call(&B::LoseGame), "Lose Game", "Progression", "You Lose :(");
  QorvaDebugger::AddAction(call(&B::GameSpeedUp), "Speed x1.25", "Progression", "Speed UP");
  QorvaDebugger::AddAction(call(&B::GameSpeedDown), "Speed x0.75", "Progression", "Speed Down");
  // The leading space is part of the caption, and the caption is the action's key, so removing it
  // would register a different action.
  QorvaDebugger::AddAction(call(&B::GameSpeedReset), " Speed Reset", "Progression", "Speed Reset");
  QorvaDebugger::AddAction(call(&B::Motherload), "Max Coins", "Resources", "Adding coins...");
  QorvaDebugger::AddAction(call(&B::MaxGems), "Max Gems", "Resources", "Adding gems...");
  QorvaDebugger::AddAction(call(&B::SwitchPerformanceMonitor), "Performance Monitor", "Debug",
                           "Switch performance monitor...");
  QorvaDebugger::AddAction(call(&B::SwitchInGameConsole), "Game Console", "Debug", "Switch in game console...");
  QorvaDebugger::AddAction(call(&B::ShowMediationTool), "Mediation Tool", "Debug", "");
  QorvaDebugger::AddAction(call(&B::SwitchInspector), "Inspector", "Debug", "Switch inspector...");
}

void Behaviour_DefaultDebuggerOptions::RestartScene() {
  SceneManager* scenes = runtime().findSystem<SceneManager>();
  Scene* active = runtime().activeScene();
  if (scenes && active) scenes->loadAsync(active->name());
}

// After the last scene of the build the loop goes to index 1, past the menu at 0; a build of one
// scene has no index 1, so it restarts that scene.
void Behaviour_DefaultDebuggerOptions::LoopContinueScene() {
  // Manager_Scene, when present, decides what comes next; the index arithmetic below is only the
  // fallback.
  if (Manager_Scene::instance) {
    Manager_Scene::instance->GoToNextScene();
    return;
  }
  SceneManager* scenes = runtime().findSystem<SceneManager>();
  Scene* active = runtime().activeScene();
  if (!scenes || !active || scenes->sceneCount() == 0) return;
  int next = active->buildIndex() + 1;
  // With three scenes, index 2 gives 3, which is past the end and becomes 1; with a single scene,
  // 1 becomes 0.
  if (next >= scenes->sceneCount()) next = scenes->sceneCount() > 1 ? 1 : 0;
  scenes->loadAsync(next);
}

void Behaviour_DefaultDebuggerOptions::WinGame() {
  if (GameManager::instance) GameManager::instance->WinGame();
}

void Behaviour_DefaultDebuggerOptions::LoseGame() {
  if (GameManager::instance) GameManager::instance->LoseGame();
}

// Steps multiply the current scale and do not undo each other: up then down from 1 gives 0.9375.
// GameSpeedReset is the way back to exactly 1.
void Behaviour_DefaultDebuggerOptions::GameSpeedUp() { runtime().time().timeScale *= 1.25f; }
void Behaviour_DefaultDebuggerOptions::GameSpeedDown() { runtime().time().timeScale *= 0.75f; }
void Behaviour_DefaultDebuggerOptions::GameSpeedReset() { runtime().time().timeScale = 1; }

// Sets the balance instead of adding to it, so repeated presses give the same amount.
void Behaviour_DefaultDebuggerOptions::Motherload() {
  if (GameManager::instance) GameManager::instance->coins = 9999999;
}

void Behaviour_DefaultDebuggerOptions::MaxGems() {
  if (GameManager::instance) GameManager::instance->gems = 9999999;
}

namespace {
// Toggles the tool's own active flag, and a tool that was not assigned or no longer exists is
// skipped.
void flip(Ref<SceneObject>& tool) {
  if (tool) tool->setActive(!tool->activeSelf());
}
}  // namespace

void Behaviour_DefaultDebuggerOptions::SwitchPerformanceMonitor() { flip(_performanceMonitor); }
void Behaviour_DefaultDebuggerOptions::SwitchInGameConsole() { flip(_inGameConsole); }
void Behaviour_DefaultDebuggerOptions::SwitchInspector() { flip(_inspector); }

}  // namespace qv
