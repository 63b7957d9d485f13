#pragma once
// Decides which game scene is played next: walks the scenes of the current
// sequence, moves on between sequences (skipping tutorials already played),
// can route through a menu scene, and keeps its position and the shown level
// number in the prefs store. It lives on its own root object that survives
// scene loads; a later copy removes itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSequence.h"
#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;
struct LoadHandle;

class Manager_Scene : public Singleton<Manager_Scene, SingletonPolicy::FirstWinsClearedOnDestroy> {
 public:
  enum class MenuMode : int32_t { None = 0, OnSceneEnd = 1, OnSequenceEnd = 2 };

  static constexpr std::string_view SAVE_ENABLE_KEY = "Global Save Enable";
  static constexpr std::string_view TUTORIAL_KEY = "Completed Tutorials";
  static constexpr std::string_view SEQUENCE_INDEX_KEY = "Last Sequence Index";
  static constexpr std::string_view SEQUENCE_SCENE_INDEX_KEY = "Last Sequence Scene Index";
  static constexpr std::string_view FAKE_PROGRESS_KEY = "Fake Progress";

 private:
  int32_t _currentSequenceIndex = 0;
  int32_t _currentSceneIndex = 0;
  int32_t _fakeSceneProgress = 0;
  std::string _saveKEY;

 public:
  bool loadOnStart = false;
  bool canRepeatTutorial = false;
  bool canSaveLoadProgress = true;

 private:
  std::shared_ptr<ObjectTemplate> _loadScreenTemplate;
  MenuMode _menuMode = MenuMode::None;
  std::string _currentMenuSceneName;
  std::shared_ptr<LoadHandle> _asyncLoad;
  std::vector<SceneSequence> _sceneSequences;
  std::vector<std::string> _completedTutorialSequenceNames;
  // Held as an index so that editing the list can never leave it dangling; -1 is none.
  int32_t _currentSequence = -1;

 public:
  static void describe(Schema<Manager_Scene>& s);

  static bool isSaveGameEnabled();
  static void setSaveGameEnabled(bool enabled);

  int32_t currentSceneIndex() const { return _currentSceneIndex; }
  int32_t currentSequenceIndex() const { return _currentSequenceIndex; }
  int32_t fakeSceneProgress() const { return _fakeSceneProgress; }
  const LoadHandle* asyncLoad() const { return _asyncLoad.get(); }
  // Null before the first refresh and when there are no sequences.
  const SceneSequence* currentSequecen() const;
  const std::vector<std::string>& completedTutorialSequenceNames() const { return _completedTutorialSequenceNames; }

  bool onSecondInstance() override;
  void onSingletonCreate() override;
  void onFirstFrame() override;
  void onSingletonDestroy() override;

  void GoToCurrentScene();
  void GoToNextScene();
  void GoToPreviousScene();
  void CompleteCurrentScene();
  void UndoCurrentScene();
  void GoToNextSequence();
  void GoToPreviousSequence();
  void GoToMenu();
  void SetCurrentSequence();
  void SetCurrentFakeProgress();
  void SetCurrentScene();
  void LoadSceneAsync(const std::string& sceneName);
  void InstanceLoadScreen();

  void SaveCurrentSequenceAndScene();
  void LoadSavedSequenceAndScene();
  void SaveCurrentFakeProgress();
  void LoadSavedFakeProgress();
  void SaveCompletedTutorials();
  void LoadCompletedTutorials();
  void ResetAllSaves();

  // Editor values, for code that builds a manager (tests, tools).
  void setSequences(std::vector<SceneSequence> sequences) { _sceneSequences = std::move(sequences); }
  void setPosition(int32_t sequenceIndex, int32_t sceneIndex) {
    _currentSequenceIndex = sequenceIndex;
    _currentSceneIndex = sceneIndex;
  }
  void setSaveKey(std::string key) { _saveKEY = std::move(key); }
  void setMenu(MenuMode mode, std::string sceneName) {
    _menuMode = mode;
    _currentMenuSceneName = std::move(sceneName);
  }
  void setLoadScreenTemplate(std::shared_ptr<ObjectTemplate> t) { _loadScreenTemplate = std::move(t); }

 private:
  std::string key(std::string_view suffix) const { return _saveKEY + std::string(suffix); }
  bool isCompletedTutorial(const SceneSequence& sequence) const;
  void keepSequenceIndexInside();
  void keepSceneIndexInside();
  Routine loading(std::string sceneName);

  bool _menuLoadStarted = false;  // by the CompleteCurrentScene inside the current GoToNextScene
};

}  // namespace qv
