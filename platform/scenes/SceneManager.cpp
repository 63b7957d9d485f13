#include <chrono>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/runtime/StartupHooks.h"
#include "platform/scenes/FileContext.h"
#include "platform/scenes/ProjectPaths.h"
#include "platform/scenes/SceneApi.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneManagerImpl.h"

namespace qv {
namespace {

std::string buildList(const ProjectSettings& s) {
  std::string out;
  for (auto& n : s.buildScenes) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "(empty)" : out;
}

// Refuses a path that is unsafe or outside the folders a kind of file lives in.
void requireFileIn(const std::string& path, std::initializer_list<std::string_view> folders) {
  if (auto why = unsafePathReason(path)) throw FileRefused({{path, "", *why}});
  for (auto f : folders)
    if (isJsonFileIn(path, f)) return;
  std::string list;
  for (auto f : folders) list += (list.empty() ? "" : " or ") + std::string(f);
  throw FileRefused({{path, "", "the path must name a .json file in " + list}});
}

}  // namespace

// Without a project the cache reads nothing: every entry point that reads asks for a project first.
SceneManager::SceneManager(Runtime& runtime)
    : impl_(new Impl{runtime, Registry::global(), std::make_shared<AssetCache>(ProjectFiles::bare(""), Registry::global()),
                     {}, {}, {}, {}}) {
  runtime.addSystem(*this);
}

SceneManager::~SceneManager() {
  impl_->runtime.removeSystem(*this);
  // A loading thread still reading finishes first: its futures wait in their destructors.
  impl_->jobs.clear();
}

void SceneManager::open(std::shared_ptr<ProjectFiles> files, Registry& registry) {
  if (!files) throw std::invalid_argument("SceneManager::open needs a project");
  startOver(files, registry);
  files_ = std::move(files);
  ++projectId_;
  impl_->runtime.project() = files_->settings();
  impl_->runtime.time().physicsStep = files_->settings().physicsStep;
}

void SceneManager::close() {
  startOver(ProjectFiles::bare(""), Registry::global());
  files_.reset();
}

// The loading mode is the runner's choice and stays; the rest belongs to the project.
void SceneManager::startOver(std::shared_ptr<ProjectFiles> files, Registry& registry) {
  Runtime& runtime = impl_->runtime;
  const bool endInFrame = impl_->loadsEndInTheirFrame;
  // A loading thread still reading finishes first: its futures wait in their destructors.
  impl_.reset();
  impl_.reset(new Impl{runtime, registry, std::make_shared<AssetCache>(std::move(files), registry), {}, {}, {}, {}});
  impl_->loadsEndInTheirFrame = endInFrame;
}

OpenScenes openScenes(Runtime& runtime, std::shared_ptr<ProjectFiles> files, Registry& registry) {
  SceneManager& scenes = runtime.system<SceneManager>();
  scenes.open(std::move(files), registry);
  return OpenScenes(&scenes, SceneManagerCloser{scenes.projectId()});
}

const ProjectSettings& SceneManager::project() const {
  static const ProjectSettings none;
  return files_ ? files_->settings() : none;
}

void SceneManager::requireProject(const std::string& path) const {
  if (!files_) throw FileRefused({{path, "", "no project is open"}});
}

const ProjectFiles& SceneManager::files() const {
  if (!files_) throw std::logic_error("The scene manager has no project open");
  return *files_;
}

int SceneManager::sceneCount() const { return int(project().buildScenes.size()); }

std::string SceneManager::sceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return "";
  return project().buildScenes[size_t(buildIndex)];
}

namespace {
std::string unknownScene(const std::string& name, const ProjectSettings& s) {
  return "the scene " + name + " is not in the build list of project.json (" + buildList(s) + ")";
}
std::string outOfRange(int index, int count) {
  return "the build index " + std::to_string(index) + " is out of range: the build list has " + std::to_string(count) +
         " scenes";
}
}  // namespace

Scene& SceneManager::load(const std::string& name, LoadMode mode) {
  int index = project().buildIndexOf(name);
  if (index < 0) throw std::out_of_range(unknownScene(name, project()));
  SceneReadResult read = readSceneFile(*impl_->cache, name, index);
  if (!read.scene) throw FileRefused(read.errors);
  Built built = build(*read.scene);
  Scene& scene = *built.scene;
  if (!impl_->runtime.inFrame()) {
    finish(built, mode, nullptr);
    return scene;
  }
  // Inside a frame the old scenes may be running the code that asked: they leave at its end, and
  // a replacing scene sleeps until they have gone. An added scene has nobody to wait for.
  if (mode == LoadMode::Additive) wakeRoots(impl_->runtime, built.roots);
  impl_->switches.push_back({&scene, mode, std::move(built.roots)});
  return scene;
}

Scene& SceneManager::load(int buildIndex, LoadMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) throw std::out_of_range(outOfRange(buildIndex, sceneCount()));
  return load(sceneNameAt(buildIndex), mode);
}

std::shared_ptr<LoadHandle> SceneManager::loadAsync(const std::string& name, LoadMode mode) {
  auto handle = std::make_shared<LoadHandle>();
  handle->sceneName = name;
  int index = project().buildIndexOf(name);
  if (index < 0) {
    fail(*handle, unknownScene(name, project()));
    return handle;
  }
  Impl::Job job{handle, mode, std::make_shared<std::atomic<float>>(0.0f), {}};
  auto work = [cache = impl_->cache, name, index, progress = job.progress] {
    return readSceneFile(*cache, name, index, progress.get());
  };
#ifdef __EMSCRIPTEN__
  // A page has no threads to read on; asking for one there fails in a way that breaks the page.
  job.result = std::async(std::launch::deferred, work);
#else
  try {
    job.result = std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    // No thread to be had: read it on the main thread at the end of the frame instead.
    job.result = std::async(std::launch::deferred, work);
  }
#endif
  impl_->jobs.push_back(std::move(job));
  return handle;
}

std::shared_ptr<LoadHandle> SceneManager::loadAsync(int buildIndex, LoadMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    auto handle = std::make_shared<LoadHandle>();
    handle->sceneName = "#" + std::to_string(buildIndex);
    fail(*handle, outOfRange(buildIndex, sceneCount()));
    return handle;
  }
  return loadAsync(sceneNameAt(buildIndex), mode);
}

void SceneManager::setLoadsEndInTheirFrame(bool on) { impl_->loadsEndInTheirFrame = on; }

void SceneManager::onUpdate() {
  for (auto& job : impl_->jobs) job.handle->progress = std::max(job.handle->progress, std::min(0.9f, job.progress->load()));
}

void SceneManager::onEndOfFrame() {
  auto switches = std::move(impl_->switches);
  impl_->switches.clear();
  for (auto& s : switches)
    if (Scene* scene = s.scene.get()) {
      Built built{scene, std::move(s.roots)};
      finish(built, s.mode, nullptr);
    }

  // In the order asked for: a later load never overtakes an earlier one.
  while (!impl_->jobs.empty()) {
    auto& front = impl_->jobs.front();
    if (!impl_->loadsEndInTheirFrame && front.result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
      break;
    SceneReadResult read = front.result.get();
    auto handle = front.handle;
    LoadMode mode = front.mode;
    impl_->jobs.pop_front();
    if (!read.scene) {
      fail(*handle, FileRefused(read.errors).what());
      continue;
    }
    handle->progress = 0.9f;
    try {
      Built built = build(*read.scene);
      finish(built, mode, handle.get());
    } catch (const FileRefused& e) {
      fail(*handle, e.what());
    }
  }
}

SceneManager::Built SceneManager::build(const ParsedScene& parsed) {
  Runtime& rt = impl_->runtime;
  Scene& scene = rt.createScene(parsed.name, parsed.buildIndex, parsed.path);
  Built built{&scene, {}};
  try {
    built.roots = buildSceneObjects(parsed, scene);
  } catch (...) {
    rt.unloadScene(scene);
    throw;
  }
  return built;
}

// The replaced scenes go before the new one wakes: their objects' last hooks (a player reference
// clearing the manager's player, a singleton letting go of its instance) must not reach what the
// new scene has just set up.
void SceneManager::finish(Built& built, LoadMode mode, LoadHandle* handle) {
  Runtime& rt = impl_->runtime;
  Ref<Scene> keep(built.scene);
  if (mode == LoadMode::Replace) {
    // By Ref: an onDestroy may itself unload another of them.
    std::vector<Ref<Scene>> old;
    for (Scene* s : rt.scenes())
      if (s != built.scene && !s->persistent()) old.emplace_back(s);
    for (auto& s : old)
      if (s) rt.unloadScene(*s);
    if (keep) {  // an onDestroy may have unloaded the new scene too
      rt.setActiveScene(built.scene);
      rt.time().sinceSceneLoad = 0;
    }
  }
  if (keep) wakeRoots(rt, built.roots);
  // Done even when a hook unloaded the new scene again: a loading screen waiting for it ends.
  if (handle) {
    handle->progress = 1;
    handle->done = true;
  }
  if (keep) sceneLoaded.raise(*built.scene);
  // The framework's start-up hooks follow the first scene of a run, once its objects are awake.
  StartupHooks::runOnce();
}

void SceneManager::fail(LoadHandle& handle, const std::string& message) {
  handle.failed = true;
  handle.done = true;
  handle.error = message;
  Log::error("The scene " + handle.sceneName + " was not loaded: " + message);
  loadFailed.raise(handle);
}

std::shared_ptr<ObjectTemplate> SceneManager::objectTemplate(const std::string& path) {
  requireFileIn(path, {"templates/", "resources/"});
  requireProject(path);
  AssetCache::Template t = impl_->cache->objectTemplate(path);
  if (!t.value || !t.value->ready()) throw FileRefused(t.errors.empty() ? std::vector<FileError>{{path, "", "the template is refused"}} : t.errors);
  return t.value;
}

std::shared_ptr<void> SceneManager::dataAsset(const std::string& path, std::type_index type) {
  requireFileIn(path, {"data/", "resources/"});
  requireProject(path);
  AssetCache::Data d = impl_->cache->data(path);
  if (!d.asset) throw FileRefused(d.errors);
  const TypeDesc* expected = Registry::forData(type);
  if (d.type != expected)
    throw FileRefused({{path, "", "holds a " + d.type->name + ", not a " + (expected ? expected->name : std::string("registered data type"))}});
  return d.asset;
}

std::shared_ptr<void> SceneManager::sharedAsset(const void* asset) const {
  if (!asset) return nullptr;
  // Read once per path, so this finds the cached asset and reads nothing again.
  if (std::string path = impl_->cache->pathOf(asset); !path.empty()) return impl_->cache->data(path).asset;
  for (const auto& old : impl_->retired)
    if (std::string path = old->pathOf(asset); !path.empty()) return old->data(path).asset;
  return nullptr;
}

void SceneManager::rereadFiles() {
  if (!files_) return;
  impl_->retired.push_back(impl_->cache);
  impl_->cache = std::make_shared<AssetCache>(files_, impl_->registry);
}

std::shared_ptr<void> SceneManager::resource(const std::string& path, std::type_index type) {
  const std::string file = "resources/" + path + ".json";
  if (auto why = unsafePathReason(file)) {
    Log::error("The resource " + path + " was refused: " + *why);
    return nullptr;
  }
  if (!files_) return nullptr;  // no project: no such file
  AssetCache::Resource r = impl_->cache->resource(file);
  if (r.missing) return nullptr;
  const bool wantsTemplate = type == std::type_index(typeid(ObjectTemplate));
  auto refuse = [&](const std::string& why) -> std::shared_ptr<void> {
    Log::error("The resource " + path + " was refused: " + why);
    return nullptr;
  };
  if (wantsTemplate != r.isTemplate)
    return refuse(file + (r.isTemplate ? " holds a template, not a data asset" : " holds a data asset, not a template"));
  if (r.isTemplate) {
    if (!r.tmpl.value) return refuse(FileRefused(r.tmpl.errors).what());
    return r.tmpl.value;
  }
  if (!r.data.asset) return refuse(FileRefused(r.data.errors).what());
  const TypeDesc* expected = Registry::forData(type);
  if (r.data.type != expected)
    return refuse(file + " holds a " + r.data.type->name + ", not a " + (expected ? expected->name : std::string("registered data type")));
  return r.data.asset;
}

}  // namespace qv
