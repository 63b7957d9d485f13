/*
 * Turns a position, made of a sequence index and a scene index, into scene loads. The move methods
 * change the indices first; SetCurrentScene then brings them inside their lists and hands the
 * scene's name to LoadSceneAsync, whose routine waits for the load to end. _currentSequence is a
 * second, checked copy of _currentSequenceIndex and is what currentSequecen reads, so code that
 * changes the index has to call SetCurrentSequence before it reads the sequence. Progress is
 * stored under keys that start with _saveKEY, while the save switch has a key without that prefix.
 */
#include "core/Manager_Scene.h"

#include <algorithm>

#include "core/Extension_Prefs.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

namespace {
// Passed to callLater by GoToNextScene and GoToPreviousScene; the position has already changed by
// then, and just the load waits.
constexpr float kSceneChangeDelay = 0.1f;
}

// _currentSequence, _asyncLoad and _menuLoadStarted are left out because they are worked out while
// the game runs.
void Manager_Scene::describe(Schema<Manager_Scene>& s) {
  s.field("_currentSequenceIndex", &Manager_Scene::_currentSequenceIndex)
      .field("_currentSceneIndex", &Manager_Scene::_currentSceneIndex)
      .field("_fakeSceneProgress", &Manager_Scene::_fakeSceneProgress)
      .field("_saveKEY", &Manager_Scene::_saveKEY)
      .field("loadOnStart", &Manager_Scene::loadOnStart)
      .field("canRepeatTutorial", &Manager_Scene::canRepeatTutorial)
      .field("canSaveLoadProgress", &Manager_Scene::canSaveLoadProgress)
      .field("_loadScreenTemplate", &Manager_Scene::_loadScreenTemplate)
      .field("_menuMode", &Manager_Scene::_menuMode)
      .field("_currentMenuSceneName", &Manager_Scene::_currentMenuSceneName)
      .field("_sceneSequences", &Manager_Scene::_sceneSequences)
      .field("_completedTutorialSequenceNames", &Manager_Scene::_completedTutorialSequenceNames);
  // GoToNextScene and GoToPreviousScene pass "SetCurrentScene" to callLater as a string, so the
  // compiler will not catch a spelling that differs from the name given here.
  s.op("GoToCurrentScene", &Manager_Scene::GoToCurrentScene)
      .op("GoToNextScene", &Manager_Scene::GoToNextScene)
      .op("GoToPreviousScene", &Manager_Scene::GoToPreviousScene)
      .op("CompleteCurrentScene", &Manager_Scene::CompleteCurrentScene)
      .op("UndoCurrentScene", &Manager_Scene::UndoCurrentScene)
      .op("GoToNextSequence", &Manager_Scene::GoToNextSequence)
      .op("GoToPreviousSequence", &Manager_Scene::GoToPreviousSequence)
      .op("GoToMenu", &Manager_Scene::GoToMenu)
      .op("SetCurrentSequence", &Manager_Scene::SetCurrentSequence)
      .op("SetCurrentFakeProgress", &Manager_Scene::SetCurrentFakeProgress)
      .op("SetCurrentScene", &Manager_Scene::SetCurrentScene)
      .op("LoadSceneAsync", &Manager_Scene::LoadSceneAsync)
      .op("InstanceLoadScreen", &Manager_Scene::InstanceLoadScreen)
      .op("SaveCurrentSequenceAndScene", &Manager_Scene::SaveCurrentSequenceAndScene)
      .op("LoadSavedSequenceAndScene", &Manager_Scene::LoadSavedSequenceAndScene)
      .op("SaveCurrentFakeProgress", &Manager_Scene::SaveCurrentFakeProgress)
      .op("LoadSavedFakeProgress", &Manager_Scene::LoadSavedFakeProgress)
      .op("SaveCompletedTutorials", &Manager_Scene::SaveCompletedTutorials)
      .op("LoadCompletedTutorials", &Manager_Scene::LoadCompletedTutorials)
      .op("ResetAllSaves", &Manager_Scene::ResetAllSaves);
}

// A missing key counts as enabled, so a fresh install loads its progress without anyone having set
// the switch.
bool Manager_Scene::isSaveGameEnabled() {
  if (!Prefs::store().hasKey(SAVE_ENABLE_KEY)) return true;
  return Extension_Prefs::GetBool(SAVE_ENABLE_KEY);
}

void Manager_Scene::setSaveGameEnabled(bool enabled) { Extension_Prefs::SetBool(SAVE_ENABLE_KEY, enabled); }

// The pointer goes straight into _sceneSequences, so it must not be kept across a call that
// replaces that list.
const SceneSequence* Manager_Scene::currentSequecen() const {
  if (_currentSequence < 0 || _currentSequence >= int32_t(_sceneSequences.size())) return nullptr;
  return &_sceneSequences[size_t(_currentSequence)];
}

// ---- lifecycle ----

// A later copy removes its whole object, and quietly: unlike the generic rule, no warning.
bool Manager_Scene::onSecondInstance() {
  // Returning false makes onCreate stop before it marks this copy as kept, so neither
  // onSingletonCreate nor onSingletonDestroy does any work for it.
  runtime().destroy(object());
  return false;
}

// Loads run in Replace mode and their routine belongs to this component, so the object has to
// outlive the scene it started in. The check given to GameManager captures nothing and therefore
// holds no pointer to this manager.
void Manager_Scene::onSingletonCreate() {
  transform().setParent(nullptr);
  object().keepAcrossLoads();
  GameManager::setSaveSwitchCheck([] { return isSaveGameEnabled(); });
}

void Manager_Scene::onSingletonDestroy() {
  // onDestroy clears the instance after this call, so the comparison still works here; a manager
  // that is no longer the instance leaves the check alone.
  if (instance.get() == this) GameManager::setSaveSwitchCheck(nullptr);
}

void Manager_Scene::onFirstFrame() {
  // Keeps a copy that is on its way out from reading the saves or starting a load.
  if (instance.get() != this) return;
  // The order matters: the level number is first derived from the configured index, and a stored
  // number, if there is one, then replaces it. The stored position changes just the two indices;
  // SetCurrentScene refreshes _currentSequence from them.
  SetCurrentSequence();
  _fakeSceneProgress = _currentSequenceIndex + 1;
  LoadCompletedTutorials();
  LoadSavedSequenceAndScene();
  LoadSavedFakeProgress();
  if (loadOnStart) SetCurrentScene();
}

// ---- keeping indices inside their lists ----

// Saved positions may come from an older, longer configuration; they are
// brought back inside so nothing reads past a list or loads a missing scene.
void Manager_Scene::keepSequenceIndexInside() {
  int32_t count = int32_t(_sceneSequences.size());
  // With no sequences there is no valid index to move to, so the value stays as it is and
  // SetCurrentSequence marks the current sequence as -1.
  if (count == 0 || (_currentSequenceIndex >= 0 && _currentSequenceIndex < count)) return;
  // With 3 sequences, a stored index of 5 becomes 2 and -1 becomes 0.
  int32_t inside = std::clamp(_currentSequenceIndex, 0, count - 1);
  Log::warning("Manager_Scene: sequence index " + std::to_string(_currentSequenceIndex) + " is outside the " +
               std::to_string(count) + " sequences; using " + std::to_string(inside));
  _currentSequenceIndex = inside;
}

// Measures against the sequence that _currentSequence points to, so SetCurrentSequence has to run
// first.
void Manager_Scene::keepSceneIndexInside() {
  const SceneSequence* sequence = currentSequecen();
  if (!sequence) return;
  int32_t count = int32_t(sequence->sceneNames.size());
  if (count == 0 || (_currentSceneIndex >= 0 && _currentSceneIndex < count)) return;
  int32_t inside = std::clamp(_currentSceneIndex, 0, count - 1);
  Log::warning("Manager_Scene: scene index " + std::to_string(_currentSceneIndex) + " is outside the " +
               std::to_string(count) + " scenes of sequence \"" + sequence->_sequenceName + "\"; using " +
               std::to_string(inside));
  _currentSceneIndex = inside;
}

// Tutorials are matched by name, so renaming a sequence makes it count as not yet played, and two
// tutorials with the same name are completed together.
bool Manager_Scene::isCompletedTutorial(const SceneSequence& sequence) const {
  return sequence.isTutorial && std::find(_completedTutorialSequenceNames.begin(), _completedTutorialSequenceNames.end(),
                                          sequence._sequenceName) != _completedTutorialSequenceNames.end();
}

// ---- moving ----

void Manager_Scene::SetCurrentSequence() {
  keepSequenceIndexInside();
  _currentSequence = _sceneSequences.empty() ? -1 : _currentSequenceIndex;
}

// Restarts the shown number from the sequence alone: index 0 gives 1 and index 2 gives 3, whatever
// the scene index is.
void Manager_Scene::SetCurrentFakeProgress() { _fakeSceneProgress = _currentSequenceIndex + 1; }

void Manager_Scene::SetCurrentScene() {
  if (!isSaveGameEnabled()) return;
  SetCurrentSequence();
  const SceneSequence* sequence = currentSequecen();
  // Has to come before the scene index is used: keepSceneIndexInside leaves the index unchanged
  // for an empty list, and the lookup below would then read past it.
  if (!sequence || sequence->sceneNames.empty()) {
    Log::warning("Manager_Scene: there is no scene to load at sequence " + std::to_string(_currentSequenceIndex));
    return;
  }
  // Changes just the index, so the sequence pointer taken above stays valid.
  keepSceneIndexInside();
  LoadSceneAsync(sequence->sceneNames[size_t(_currentSceneIndex)]);
}

void Manager_Scene::GoToCurrentScene() { SetCurrentScene(); }

void Manager_Scene::GoToNextScene() {
  // Cleared before CompleteCurrentScene, which may set it; a value left from an earlier call would
  // make this one skip its scene load.
  _menuLoadStarted = false;
  CompleteCurrentScene();
  if (_menuMode == MenuMode::OnSceneEnd) {
    GoToMenu();
    return;
  }
  // At a sequence's end CompleteCurrentScene already started the menu load; checking that
  // load rather than the sequence also holds with a single sequence, which wraps onto itself.
  if (_menuMode == MenuMode::OnSequenceEnd && _menuLoadStarted) return;
  // CompleteCurrentScene has already saved the new position, so quitting during the delay does not
  // lose the step.
  callLater("SetCurrentScene", kSceneChangeDelay);
}

void Manager_Scene::GoToPreviousScene() {
  UndoCurrentScene();
  callLater("SetCurrentScene", kSceneChangeDelay);
}

// Steps the position forward and saves it without loading the next scene. With 3 scenes, index 1
// becomes 2, while index 2 gives 3, which is past the last index 2, so the next sequence starts at
// scene 0. With no current sequence the last index is -1, and the step goes to GoToNextSequence as
// well.
void Manager_Scene::CompleteCurrentScene() {
  int32_t next = _currentSceneIndex + 1;
  const SceneSequence* sequence = currentSequecen();
  int32_t last = sequence ? int32_t(sequence->sceneNames.size()) - 1 : -1;
  if (next > last) {
    GoToNextSequence();
    if (_menuMode == MenuMode::OnSequenceEnd) {
      GoToMenu();
      _menuLoadStarted = true;
    }
    next = 0;
  }
  _currentSceneIndex = next;
  // Grows by one for each completed scene and does not restart with a new sequence, so the shown
  // number keeps rising when the sequences wrap.
  _fakeSceneProgress += 1;
  // Saved after both the sequence and the scene index are final, so the stored pair belongs
  // together.
  SaveCurrentSequenceAndScene();
  SaveCurrentFakeProgress();
}

void Manager_Scene::UndoCurrentScene() {
  int32_t previous = _currentSceneIndex - 1;
  if (previous < 0) {
    _currentSequenceIndex = std::max(_currentSequenceIndex - 1, 0);
    // Refreshes _currentSequence first, because the scene count read next must be that of the
    // sequence being entered.
    SetCurrentSequence();
    const SceneSequence* sequence = currentSequecen();
    // An empty or absent sequence gives scene 0 instead of -1.
    previous = sequence ? std::max(int32_t(sequence->sceneNames.size()) - 1, 0) : 0;
  }
  _currentSceneIndex = previous;
  // Stops at 1, the number that stands for the first level.
  _fakeSceneProgress = std::max(_fakeSceneProgress - 1, 1);
}

// Records a finished tutorial before searching, so the search already skips it when the list
// wraps. With 3 sequences, index 0 and sequence 1 a completed tutorial, the search starts at 1 and
// settles on 2; from index 2 it wraps to 0. The scene index is left to the caller, and
// CompleteCurrentScene sets it to 0.
void Manager_Scene::GoToNextSequence() {
  if (const SceneSequence* current = currentSequecen(); current && current->isTutorial && !isCompletedTutorial(*current)) {
    _completedTutorialSequenceNames.push_back(current->_sequenceName);
    SaveCompletedTutorials();
  }
  int32_t count = int32_t(_sceneSequences.size());
  if (count == 0) {
    _currentSequenceIndex = 0;
    SetCurrentSequence();
    return;
  }
  // The tutorial check above used _currentSequence; the arithmetic below uses the raw index, which
  // must not be negative for the remainder to be a valid position.
  keepSequenceIndexInside();
  int32_t first = (_currentSequenceIndex + 1) % count;
  int32_t index = first;
  // One full turn at most: when every sequence is a completed tutorial, replaying
  // the next one beats looping forever.
  for (int32_t step = 0; step < count && isCompletedTutorial(_sceneSequences[size_t(index)]); ++step) {
    index = (index + 1) % count;
    if (index == first) {
      Log::warning("Manager_Scene: every sequence is a completed tutorial; playing \"" +
                   _sceneSequences[size_t(first)]._sequenceName + "\" again");
      break;
    }
  }
  _currentSequenceIndex = index;
  SetCurrentSequence();
}

// Stops at the first sequence instead of wrapping, and does not skip completed tutorials as
// GoToNextSequence does.
void Manager_Scene::GoToPreviousSequence() {
  _currentSequenceIndex = std::max(_currentSequenceIndex - 1, 0);
  SetCurrentSequence();
}

void Manager_Scene::GoToMenu() { LoadSceneAsync(_currentMenuSceneName); }

// ---- loading ----

void Manager_Scene::LoadSceneAsync(const std::string& sceneName) { startRoutine(loading(sceneName)); }

// Takes the name by value because a coroutine copies such parameters into its own frame; a
// reference could outlive the caller's string.
Routine Manager_Scene::loading(std::string sceneName) {
  SceneManager* scenes = runtime().findSystem<SceneManager>();
  if (!scenes) {
    Log::error("Manager_Scene: no scene manager to load \"" + sceneName + "\" with");
    co_return;
  }
  _asyncLoad = scenes->loadAsync(sceneName, LoadMode::Replace);
  InstanceLoadScreen();
  // A local share of the handle keeps this routine waiting on its own load even if a newer one
  // replaces _asyncLoad meanwhile.
  std::shared_ptr<LoadHandle> handle = _asyncLoad;
  while (!handle->done) co_await nextFrame();
}

// Without a template, or without an active scene to place it in, the load simply runs with no load
// screen.
void Manager_Scene::InstanceLoadScreen() {
  if (!_loadScreenTemplate) return;
  Scene* scene = runtime().activeScene();
  if (scene) _loadScreenTemplate->instantiate(*scene);
}

// ---- saving ----

void Manager_Scene::SaveCurrentSequenceAndScene() {
  if (!canSaveLoadProgress) return;
  std::string sequenceKey = key(SEQUENCE_INDEX_KEY), sceneKey = key(SEQUENCE_SCENE_INDEX_KEY);
  Prefs::store().setInts({{sequenceKey, _currentSequenceIndex}, {sceneKey, _currentSceneIndex}});
}

// A missing key leaves the configured index in place. The values are not checked here;
// SetCurrentSequence and SetCurrentScene bring them inside the lists before a scene name is read.
void Manager_Scene::LoadSavedSequenceAndScene() {
  if (!canSaveLoadProgress || !isSaveGameEnabled()) return;
  PrefsStore& store = Prefs::store();
  if (store.hasKey(key(SEQUENCE_INDEX_KEY))) _currentSequenceIndex = store.getInt(key(SEQUENCE_INDEX_KEY));
  if (store.hasKey(key(SEQUENCE_SCENE_INDEX_KEY))) _currentSceneIndex = store.getInt(key(SEQUENCE_SCENE_INDEX_KEY));
}

void Manager_Scene::SaveCurrentFakeProgress() {
  if (canSaveLoadProgress) Prefs::store().setInt(key(FAKE_PROGRESS_KEY), _fakeSceneProgress);
}

void Manager_Scene::LoadSavedFakeProgress() {
  if (!canSaveLoadProgress || !isSaveGameEnabled()) return;
  if (Prefs::store().hasKey(key(FAKE_PROGRESS_KEY))) _fakeSceneProgress = Prefs::store().getInt(key(FAKE_PROGRESS_KEY));
}

void Manager_Scene::SaveCompletedTutorials() {
  // With canRepeatTutorial on, completed names stay in memory and are not written for a later run.
  if (canRepeatTutorial) return;
  // SetStringArray takes optional entries, so the plain names are converted; each one holds a
  // value.
  std::vector<std::optional<std::string>> names(_completedTutorialSequenceNames.begin(),
                                                _completedTutorialSequenceNames.end());
  Extension_Prefs::SetStringArray(key(TUTORIAL_KEY), names);
}

void Manager_Scene::LoadCompletedTutorials() {
  if (canRepeatTutorial || !isSaveGameEnabled()) return;
  std::vector<std::string> names = Extension_Prefs::GetStringArray(key(TUTORIAL_KEY));
  // An empty result keeps the names configured on the component.
  if (!names.empty()) _completedTutorialSequenceNames = std::move(names);
}

void Manager_Scene::ResetAllSaves() {
  PrefsStore& store = Prefs::store();
  // The save switch is not among these keys, so a player's choice there survives a reset.
  for (std::string_view suffix : {TUTORIAL_KEY, SEQUENCE_INDEX_KEY, SEQUENCE_SCENE_INDEX_KEY, FAKE_PROGRESS_KEY})
    store.deleteKey(key(suffix));
  _currentSequenceIndex = 0;
  _currentSceneIndex = 0;
  _fakeSceneProgress = 1;
}

}  // namespace qv
