#pragma once
// One `qorva play` run: the project, log file, prefs, runtime, clock, input
// and scenes, set up in order and torn down in reverse. Each setup step throws
// PlayRefused with what the user must fix; the frames themselves may throw
// anything, which the caller reports as a crash.
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "runner/FingerTape.h"
#include "runner/JsonLogFile.h"
#include "runner/LiveReload.h"
#include "runner/Options.h"
#include "runner/RunJournal.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputState.h"
#include "platform/render/RenderSystem.h"
#include "platform/app/Window.h"
#include "platform/scenes/SceneApi.h"

namespace qv::app {

class PlayRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PlaySession {
 public:
  PlaySession(const PlayOptions& options, std::ostream& err);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Opens everything and loads the first scene; false after printing why not. A run that is not
  // headless opens its window and sound first, so the first scene's sounds are heard.
  bool start();
  // Runs `frames` frames, moving the wall clock with each.
  void run(uint64_t frames);
  // Plays in the window until it is closed or `frames` ran; false (with the reason in `why`) when
  // no window could be opened.
  bool runWindowed(std::optional<uint64_t> frames, std::string& why);
  // The window start() opens (tests ask for an offscreen one).
  void setWindowOptions(WindowOptions options) { windowOptions_ = std::move(options); }
  // Writes the dump files asked for; throws PlayRefused when one cannot be written.
  void writeDumps();
  // In a development build with a window (asked for, even if none opened): when a watched file of the project changed since the last
  // look, checks the project and loads the current scene again (LiveReload.h). Called between
  // frames; true when the scene was loaded again.
  bool reloadIfChanged();

  Runtime& runtime() { return *runtime_; }
  const std::string& sceneName() const { return sceneName_; }
  const InputScriptPlayer* script() const { return script_.get(); }
  const std::vector<std::string>& failedCaptures() const { return render_->failedCaptures(); }
  uint64_t framesRun() const { return framesRun_; }
  const std::string& prefsPath() const { return prefsPath_; }
  const RunJournal& journal() const { return *journal_; }
  SceneManager& scenes() { return *scenes_; }

 private:
  void checkFont();
  void openLog();
  void openPrefs();
  void makeRuntime();
  void loadScript();
  void openDataFolder();
  void openFingerTape();
  // One frame of runWindowed; false once the window is closed or `frames` ran.
  bool windowedFrame(std::optional<uint64_t> frames, bool realClock);
  void openWindow();
  void loadScene();
  void requestScreenshot(uint64_t frame, uint64_t lastFrame);  // headless runs

  const PlayOptions& options_;
  std::ostream& err_;
  // Declared in the order of making; members are destroyed in reverse, so the
  // log and the project outlive the runtime that writes to them.
  std::unique_ptr<JsonLogFile> log_;
  std::shared_ptr<ProjectFiles> files_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Window> window_;
  RenderSystem* render_ = nullptr;  // the runtime's own, dropped with it
  ManualClock* clock_ = nullptr;
  double sinceLook_ = 0;  // seconds since the windowed loop last looked for changed files
  InputState* input_ = nullptr;  // the runtime's own, dropped with it
  std::unique_ptr<InputScriptPlayer> script_;
  std::unique_ptr<FingerTape> fingerTape_;
  OpenScenes scenes_;
  std::unique_ptr<RunJournal> journal_;
  std::unique_ptr<ProjectWatcher> watcher_;  // development builds in a window only
  WindowOptions windowOptions_;
  std::string windowError_;
  std::string sceneName_;
  std::string prefsPath_;
  uint64_t framesRun_ = 0;
};

}  // namespace qv::app
