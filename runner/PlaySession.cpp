#include "runner/PlaySession.h"

#include <filesystem>

#include "platform/input/InputState.h"
#include "platform/render/RenderSystem.h"
#include "runner/AssetCheck.h"
#include "runner/DataFolder.h"
#include "runner/GlDriverPin.h"
#include "runner/JsonOutput.h"
#include "runner/ProjectOpen.h"
#include "runner/ServiceSetup.h"
#include "platform/adapters/DevAdOverlay.h"
#include "platform/adapters/DevAds.h"
#include "platform/app/Application.h"
#include "platform/app/GameDataFolder.h"
#include "platform/app/OffscreenTarget.h"
#include "platform/app/WindowToInput.h"
#include "platform/audio/AudioOutput.h"
#include "platform/haptics/HapticsJson.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/BrowserPage.h"
#else
#include "platform/video/FfmpegDecoder.h"
#endif
#include "platform/runtime/StartupHooks.h"

namespace qv::app {

namespace fs = std::filesystem;

namespace {
// Well inside a frame of 1/60 s, so a store locked by another process costs a frame at most.
constexpr int kFrameLockWaitMs = 4;
}  // namespace

PlaySession::PlaySession(const PlayOptions& options, std::ostream& err) : options_(options), err_(err) {}

PlaySession::~PlaySession() {
  keepGlDriverLoaded();
  // The scenes go first (their objects are the runtime's), then the runtime,
  // whose teardown may still read prefs, then the store itself.
  journal_.reset();
  scenes_.reset();
  // The render system is the runtime's and outlives the window it drew into.
  if (render_) render_->setRenderer(nullptr);
  window_.reset();
  if (input_ && script_) input_->removeSource(*script_);
  script_.reset();
  fingerTape_.reset();
  runtime_.reset();
  Prefs::install(nullptr);
}

bool PlaySession::start() {
  files_ = openProject(options_.project, err_);
  if (!files_) return false;
  try {
    openLog();
    checkFont();
    openPrefs();
    makeRuntime();
    openDataFolder();
    installServices(*runtime_, *files_, options_, !options_.headless);
    loadScript();
    openFingerTape();
    if (!options_.headless) openWindow();
    loadScene();
    if (!options_.headless && Application::isDevelopmentBuild())
      watcher_ = std::make_unique<ProjectWatcher>(options_.project);
    StartupHooks::runOnce();  // once per run; a second call elsewhere does nothing
    journal_ = std::make_unique<RunJournal>(*runtime_);
  } catch (const PlayRefused& e) {
    err_ << "qorva: " << e.what() << '\n';
    return false;
  }
  return true;
}

// Texts are laid out with the project's font from the first frame; a damaged one is refused here,
// before anything reads it.
void PlaySession::checkFont() {
  for (const FileError& e : checkProjectFont(options_.project)) throw PlayRefused(e.text());
}

void PlaySession::openLog() {
  if (!options_.log) return;
  try {
    log_ = std::make_unique<JsonLogFile>(*options_.log);
  } catch (const std::exception& e) {
    throw PlayRefused(e.what());
  }
}

void PlaySession::openPrefs() {
  fs::path path;
  try {
    path = options_.prefs ? fs::path(*options_.prefs) : defaultPrefsPath(files_->settings().appId);
  } catch (const std::exception& e) {
    throw PlayRefused(e.what());
  }
  if (auto why = unusablePrefsPath(path)) throw PlayRefused(*why);
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) throw PlayRefused("cannot create the folder " + path.parent_path().string() + ": " + ec.message());
  try {
    // A store locked elsewhere must not hold a frame up: the write fails and is retried later.
    Prefs::install(PrefsStore::open(path.string(), {.busyTimeoutMs = kFrameLockWaitMs}));
    prefsPath_ = path.string();
  } catch (const std::exception& e) {
    throw PlayRefused("the prefs store " + path.string() + " cannot be opened: " + e.what());
  }
}

// Headless runs read a clock that moves only with the frames, so the same
// options give the same dates however fast the machine runs them.
void PlaySession::makeRuntime() {
  runtime_ = std::make_unique<Runtime>(files_->settings());
#ifdef __EMSCRIPTEN__
  fitProjectToBrowser(runtime_->project());
#endif
  SystemClock system;
  int offset = options_.utcOffsetMinutes.value_or(int(system.utcOffsetTicks() / kTicksPerMinute));
  DateTime start = options_.clock.value_or(system.utcNow());
  auto clock = std::make_unique<ManualClock>(system.utcNow(), offset);
  try {
    // A time written without a zone is local time at the offset.
    clock->set(start.kind == DateKind::Unspecified ? start.withKind(DateKind::Local) : start);
  } catch (const std::out_of_range&) {
    throw PlayRefused("--clock is outside the calendar at that offset");
  }
  clock_ = clock.get();
  runtime_->setClock(std::move(clock));
  if (options_.seed) runtime_->random().setSeed(*options_.seed);
  input_ = &runtime_->system<InputState>();
  render_ = &runtime_->system<RenderSystem>();
  // Headless frames draw nothing; a capture renders offscreen on demand.
  render_->setCaptureRendererFactory(OffscreenTarget::factory());
  render_->setDebugLinesShown(Application::isDevelopmentBuild());
}

void PlaySession::loadScript() {
  if (!options_.input) return;
  try {
    script_ = std::make_unique<InputScriptPlayer>(*runtime_, InputScript::load(*options_.input), *options_.input);
  } catch (const InputScriptError& e) {
    throw PlayRefused(*options_.input + ": " + e.what());
  }
  input_->addSource(*script_);
}

// After the runtime, whose creation resets every process-wide setting.
void PlaySession::openDataFolder() {
  fs::path folder = options_.data ? fs::path(*options_.data) : fs::path(prefsPath_).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) throw PlayRefused("the data folder " + folder.string() + " is not a folder");
  GameDataFolder::set(folder);
}

void PlaySession::openFingerTape() {
  if (!options_.recordFingers && !options_.replayFingers) return;
  auto path = [](const std::optional<std::string>& p) { return p ? std::optional<fs::path>(*p) : std::nullopt; };
  try {
    fingerTape_ = std::make_unique<FingerTape>(*runtime_, path(options_.recordFingers), path(options_.replayFingers));
  } catch (const std::runtime_error& e) {
    throw PlayRefused(e.what());
  }
}

// Before the first scene: sounds that scene starts while it wakes must find the mixer in place,
// since installing it ends every voice of the silent backend.
void PlaySession::openWindow() {
  window_ = Window::open(*runtime_, windowOptions_, &windowError_);
  if (!window_) return;
  render_->setRenderer(&window_->renderer());
  AudioOutput::useMixer();
  // Only a window has someone to close an ad; headless shows end by themselves.
  if (auto* ads = dynamic_cast<DevAds*>(ServiceAdapters::ads())) useDevAdOverlay(*ads, *runtime_);
#ifdef __EMSCRIPTEN__
  Log::info("Video: the browser build has no video decoder; video players show nothing");
#else
  VideoPlayer::setDecoderFactory([] { return std::make_unique<FfmpegDecoder>(); });
#endif
}

void PlaySession::loadScene() {
  scenes_ = openScenes(*runtime_, files_, Registry::global());
  const std::string wanted = options_.scene ? "\"" + *options_.scene + "\"" : "at build index 0";
  try {
    Scene& scene = options_.scene ? scenes_->load(*options_.scene) : scenes_->load(0);
    sceneName_ = scene.name();
  } catch (const FileRefused& refused) {
    throw PlayRefused(refusalText("the scene " + wanted + " was refused:", refused));
  } catch (const std::out_of_range& e) {
    throw PlayRefused("no scene " + wanted + " in " + options_.project + ": " + e.what());
  } catch (const std::exception& e) {
    throw PlayRefused("the scene " + wanted + " cannot be loaded: " + e.what());
  }
}

void PlaySession::requestScreenshot(uint64_t frame, uint64_t lastFrame) {
  if (auto file = options_.screenshotAt(frame, lastFrame)) render_->requestCapture(*file);
}

void PlaySession::run(uint64_t frames) {
  // Headless frames follow each other as fast as they can: a scene switch must not land in a
  // frame that depends on how fast the worker read the file.
  scenes_->setLoadsEndInTheirFrame(true);
  for (uint64_t i = 0; i < frames; ++i) {
    requestScreenshot(i, frames - 1);
    clock_->advance(options_.frameDt);
    runtime_->frame(options_.frameDt);
    Prefs::store().retryUnsaved();
    ++framesRun_;
  }
}

bool PlaySession::runWindowed(std::optional<uint64_t> frames, std::string& why) {
  if (!window_) {
    why = windowError_.empty() ? "the window was not opened" : windowError_;
    return false;
  }
  feedWindowInput(*window_, *runtime_);
  // A window plays in real time: the wall clock follows the machine's unless one was given.
  const bool realClock = !options_.clock;
  window_->frameDelta();  // the first frame does not count the time the first scene took to load
#ifdef __EMSCRIPTEN__
  // The browser calls each frame from its animation frame; this returns at once and the session
  // lives on with the page (apps/qorva/web/WebMain.cpp).
  playInBrowser([this, frames, realClock] { return windowedFrame(frames, realClock); });
#else
  while (windowedFrame(frames, realClock)) {
  }
#endif
  return true;
}

bool PlaySession::windowedFrame(std::optional<uint64_t> frames, bool realClock) {
  if (!window_->pumpEvents() || (frames && framesRun_ >= *frames)) return false;
  double dt = window_->frameDelta();
  // Twice a second is quick enough for a designer's save and cheap for a project's folders.
  if ((sinceLook_ += dt) >= 0.5) {
    sinceLook_ = 0;
    reloadIfChanged();
  }
  if (auto file = options_.screenshotAt(framesRun_, frames ? std::optional<uint64_t>(*frames - 1) : std::nullopt))
    render_->requestCapture(*file);
  if (realClock) clock_->set(SystemClock().utcNow());
  else clock_->advance(dt);
  runtime_->frame(dt);
  Prefs::store().retryUnsaved();
  window_->present();
  ++framesRun_;
  return true;
}

bool PlaySession::reloadIfChanged() {
  if (!watcher_ || !watcher_->changed()) return false;
  try {
    if (reloadActiveScene(*scenes_, *runtime_) == ReloadOutcome::Reloaded) {
      sceneName_ = runtime_->activeScene() ? runtime_->activeScene()->name() : sceneName_;
      return true;
    }
  } catch (const FileRefused& refused) {
    // Changed again between the check and the load; nothing of the file was made, the scene stays.
    Log::error(refusalText("live reload: the scene was refused:", refused));
  }
  return false;
}

void PlaySession::writeDumps() {
  try {
    if (options_.dumpScene) {
      Json dump = scenes_->dumpScenes();
      dump["haptics"] = hapticRequestsJson();
      writeJsonFile(*options_.dumpScene, dump);
    }
    if (options_.dumpPrefs) writeJsonFile(*options_.dumpPrefs, prefsToJson(Prefs::store()));
    if (fingerTape_) fingerTape_->write();
  } catch (const std::runtime_error& e) {
    throw PlayRefused(e.what());
  }
}

}  // namespace qv::app
