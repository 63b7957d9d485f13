/*
 * Prepares a play run from its options, steps it frame by frame and writes the dumps asked for.
 * start() opens the project, then the log, prefs, runtime, script and scene in that order, since
 * later steps use what earlier ones left: the project's settings, the runtime and its input state.
 * A step that fails throws PlayRefused, which start() turns into a line on err_ and a false
 * result, while writeDumps() lets it reach the caller. run() and writeDumps() use the session's
 * members unchecked, so they need a start() that returned true.
 */
#include "apps/qorva/PlaySession.h"

#include <filesystem>

#include "apps/qorva/DataFolder.h"
#include "apps/qorva/JsonOutput.h"
#include "apps/qorva/ProjectOpen.h"
#include "platform/prefs/Prefs.h"

namespace qv::app {

namespace fs = std::filesystem;

PlaySession::PlaySession(const PlayOptions& options, std::ostream& err) : options_(options), err_(err) {}

PlaySession::~PlaySession() {
  // The scenes go first (their objects are the runtime's), then the runtime,
  // whose teardown may still read prefs, then the store itself.
  scenes_.reset();
  // The input state came from the runtime, so the script is detached while both still exist.
  if (input_ && script_) input_->removeSource(*script_);
  script_.reset();
  runtime_.reset();
  Prefs::install(nullptr);
}

bool PlaySession::start() {
  files_ = openProject(options_.project, err_);
  if (!files_) return false;
  try {
    openLog();
    openPrefs();
    makeRuntime();
    loadScript();
    loadScene();
  } catch (const PlayRefused& e) {
    err_ << "qorva: " << e.what() << '\n';
    return false;
  }
  return true;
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
  // Checked before any folder is made, so a refused path leaves nothing behind.
  if (auto why = unusablePrefsPath(path)) throw PlayRefused(*why);
  std::error_code ec;
  // A bare file name has no parent folder, so there is nothing to create and ec stays clear.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) throw PlayRefused("cannot create the folder " + path.parent_path().string() + ": " + ec.message());
  try {
    Prefs::install(PrefsStore::open(path.string()));
    prefsPath_ = path.string();
  } catch (const std::exception& e) {
    throw PlayRefused("the prefs store " + path.string() + " cannot be opened: " + e.what());
  }
}

// Headless runs read a clock that moves only with the frames, so the same
// options give the same dates however fast the machine runs them.
void PlaySession::makeRuntime() {
  runtime_ = std::make_unique<Runtime>(files_->settings());
  SystemClock system;
  // Ticks become whole minutes: a system offset of two hours gives 120.
  int offset = options_.utcOffsetMinutes.value_or(int(system.utcOffsetTicks() / kTicksPerMinute));
  DateTime start = options_.clock.value_or(system.utcNow());
  auto clock = std::make_unique<ManualClock>(system.utcNow(), offset);
  try {
    // A time written without a zone is local time at the offset.
    clock->set(start.kind == DateKind::Unspecified ? start.withKind(DateKind::Local) : start);
  } catch (const std::out_of_range&) {
    throw PlayRefused("--clock is outside the calendar at that offset");
  }
  // The runtime takes ownership on the next line; this plain pointer is kept so run() can advance
  // the clock.
  clock_ = clock.get();
  runtime_->setClock(std::move(clock));
  // Seeded before loadScene(), so draws made while loading already follow the seed.
  if (options_.seed) runtime_->random().setSeed(*options_.seed);
  input_ = &InputState::of(*runtime_);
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

void PlaySession::loadScene() {
  scenes_ = std::make_unique<SceneManager>(*runtime_, files_, Registry::global());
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

void PlaySession::run(uint64_t frames) {
  for (uint64_t i = 0; i < frames; ++i) {
    // The clock moves first, so code inside the frame reads the new date; 60 frames of 1/60 add
    // one second.
    clock_->advance(options_.frameDt);
    runtime_->frame(options_.frameDt);
    ++framesRun_;
  }
}

void PlaySession::writeDumps() {
  try {
    if (options_.dumpScene) writeJsonFile(*options_.dumpScene, scenes_->dumpScenes());
    if (options_.dumpPrefs) writeJsonFile(*options_.dumpPrefs, prefsToJson(Prefs::store()));
  } catch (const std::runtime_error& e) {
    throw PlayRefused(e.what());
  }
}

}  // namespace qv::app
