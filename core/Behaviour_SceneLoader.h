#pragma once
// What scenes and buttons use to change scene: through the scene sequencer
// when there is one, otherwise by walking the build list; it can also restart
// the active scene.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
struct LoadHandle;

class Behaviour_SceneLoader : public Component {
 public:
  bool loadOnStart = false;

 private:
  bool _useSceneManager = false;

 public:
  int32_t maxSceneId = 2;
  int32_t sceneId = 0;
  float loadDelay = 0;

 private:
  std::shared_ptr<LoadHandle> _asyncLoad;

 public:
  static void describe(Schema<Behaviour_SceneLoader>& s);

  void onEnable() override;

  void LoadSceneNew(int id);
  void LoopContinueScene();
  void RestartCurrentScene();
  void LoadSceneManagerCurrentScene();
  void CompleteCurrentSceneOnManager();

  const LoadHandle* asyncLoad() const { return _asyncLoad.get(); }
  void setUseSceneManager(bool on) { _useSceneManager = on; }

 private:
  Routine loadingByIndex(int id);
  Routine restarting();
};

}  // namespace qv
