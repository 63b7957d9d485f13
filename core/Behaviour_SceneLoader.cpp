/*
 * Turns requests from scenes and buttons into scene changes along two paths. Calls handed to
 * Manager_Scene leave the choice of scene to it. The others run a routine that starts an
 * asynchronous load through SceneManager and waits until it is done. The handle of the latest such
 * load stays in _asyncLoad for callers to inspect.
 */
#include "core/Behaviour_SceneLoader.h"

#include "core/Manager_Scene.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_SceneLoader::describe(Schema<Behaviour_SceneLoader>& s) {
  s.field("loadOnStart", &Behaviour_SceneLoader::loadOnStart)
      .field("_useSceneManager", &Behaviour_SceneLoader::_useSceneManager)
      .field("maxSceneId", &Behaviour_SceneLoader::maxSceneId)
      .field("sceneId", &Behaviour_SceneLoader::sceneId)
      .field("loadDelay", &Behaviour_SceneLoader::loadDelay);
  s.op("LoadSceneNew", &Behaviour_SceneLoader::LoadSceneNew)
      .op("LoopContinueScene", &Behaviour_SceneLoader::LoopContinueScene)
      .op("RestartCurrentScene", &Behaviour_SceneLoader::RestartCurrentScene)
      .op("LoadSceneManagerCurrentScene", &Behaviour_SceneLoader::LoadSceneManagerCurrentScene)
      .op("CompleteCurrentSceneOnManager", &Behaviour_SceneLoader::CompleteCurrentSceneOnManager);
}

void Behaviour_SceneLoader::onEnable() {
  // Replaces the authored maxSceneId with the last build index, so 5 scenes give 4. The authored
  // value stands only when no SceneManager is found.
  if (SceneManager* scenes = runtime().findSystem<SceneManager>()) maxSceneId = scenes->sceneCount() - 1;
  if (!loadOnStart) return;
  // The delay is applied here because LoadSceneManagerCurrentScene does not wait itself, whereas
  // LoadSceneNew waits loadDelay inside its routine.
  if (_useSceneManager) callLater("LoadSceneManagerCurrentScene", loadDelay);
  else LoadSceneNew(sceneId);
}

void Behaviour_SceneLoader::LoadSceneNew(int id) { startRoutine(loadingByIndex(id)); }

void Behaviour_SceneLoader::LoopContinueScene() {
  if (Manager_Scene* sequencer = Manager_Scene::instance.get()) {
    sequencer->GoToNextScene();
    return;
  }
  Scene* active = runtime().activeScene();
  // With maxSceneId 2, repeated calls starting in scene 0 lead to 1, 2, 1, 2. Having no active
  // scene counts as being in scene 0.
  int current = active ? active->buildIndex() : 0;
  // Index 0 is the start scene and is not part of the loop.
  LoadSceneNew(current == maxSceneId ? 1 : current + 1);
}

// Unlike LoadSceneNew, a restart does not wait for loadDelay.
void Behaviour_SceneLoader::RestartCurrentScene() { startRoutine(restarting()); }

void Behaviour_SceneLoader::LoadSceneManagerCurrentScene() {
  if (Manager_Scene* sequencer = Manager_Scene::instance.get()) sequencer->GoToCurrentScene();
}

void Behaviour_SceneLoader::CompleteCurrentSceneOnManager() {
  if (Manager_Scene* sequencer = Manager_Scene::instance.get()) sequencer->CompleteCurrentScene();
}

Routine Behaviour_SceneLoader::loadingByIndex(int id) {
  // The wait comes before the lookup, so the id is checked against the scene count at the time of
  // loading.
  co_await seconds(loadDelay);
  SceneManager* scenes = runtime().findSystem<SceneManager>();
  if (!scenes) {
    Log::error("Behaviour_SceneLoader on " + object().path() + ": no scene manager to load scene " + std::to_string(id));
    co_return;
  }
  if (id < 0 || id >= scenes->sceneCount()) {
    Log::error("Behaviour_SceneLoader on " + object().path() + ": there is no scene " + std::to_string(id) +
               " in the build of " + std::to_string(scenes->sceneCount()));
    co_return;
  }
  _asyncLoad = scenes->loadAsync(id, LoadMode::Replace);
  // The local copy keeps this loop on its own load, and that handle alive, even if another request
  // overwrites _asyncLoad meanwhile.
  std::shared_ptr<LoadHandle> handle = _asyncLoad;
  while (!handle->done) co_await nextFrame();
}

Routine Behaviour_SceneLoader::restarting() {
  SceneManager* scenes = runtime().findSystem<SceneManager>();
  Scene* active = runtime().activeScene();
  if (!scenes || !active) {
    Log::error("Behaviour_SceneLoader on " + object().path() + ": there is no active scene to restart");
    co_return;
  }
  _asyncLoad = scenes->loadAsync(active->name(), LoadMode::Replace);
  std::shared_ptr<LoadHandle> handle = _asyncLoad;
  while (!handle->done) co_await nextFrame();
}

}  // namespace qv
