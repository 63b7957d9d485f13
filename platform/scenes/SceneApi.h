#pragma once
// The project's files and the scene manager, as the runner and the framework
// see them. (Implementation: this folder.)
//
//  ProjectFiles   the project folder: project.json, scenes/, templates/, data/,
//                 resources/. Paths inside it are checked: no absolute paths,
//                 no "..", so a file cannot name anything outside the project.
//  ObjectTemplate a parsed template file; instantiate() makes a copy.
//  SceneManager   the build list, synchronous and asynchronous loads (parse off
//                 the main thread, create objects on it), load handles with
//                 progress and a done flag, "replace the loaded scenes" and
//                 additive loads, the scene-loaded notification, resources by path.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/JsonText.h"
#include "platform/schema/Schema.h"

namespace qv {

struct FileError {
  std::string file;     // relative to the project folder
  std::string place;    // "objects[2].components[0].speed", "" for the whole file
  std::string message;  // what was expected
  std::string text() const;  // "file: place: message"
};

// Thrown when a file is refused; carries every error found in it.
class FileRefused : public std::runtime_error {
 public:
  explicit FileRefused(std::vector<FileError> errors);
  const std::vector<FileError>& errors() const { return errors_; }

 private:
  std::vector<FileError> errors_;
};

class ProjectFiles {
 public:
  // Reads project.json (JSON with comments); throws FileRefused.
  static std::shared_ptr<ProjectFiles> open(const std::string& folder);
  // An empty project rooted at `folder` (tests): default settings.
  static std::shared_ptr<ProjectFiles> bare(const std::string& folder);

  const std::string& folder() const { return folder_; }
  const ProjectSettings& settings() const { return settings_; }
  // Reads a file below the folder as JSON with comments, capped in size and depth.
  Json readJson(const std::string& relativePath) const;
  // The same, as a document read once and then dropped (scenes and templates).
  JsonDocument readDocument(const std::string& relativePath) const;
  std::optional<std::string> resolve(const std::string& relativePath) const;  // nullopt when unsafe

 private:
  std::string folder_;
  ProjectSettings settings_;
};

struct ObjectSpec;
struct FileLinks;
struct ParsedScene;

class ObjectTemplate : public std::enable_shared_from_this<ObjectTemplate> {
 public:
  const std::string& path() const { return path_; }
  // Makes a copy in `scene` (under `parent` when given); components wake at once. References inside
  // the template are relative to its root. Throws FileRefused for a template that was refused.
  SceneObject& instantiate(Scene& scene, Transform* parent = nullptr) const;
  // The same, placed at a world position and rotation.
  SceneObject& instantiate(Scene& scene, Vec3 position, Quat rotation, Transform* parent = nullptr) const;
  // The copy's root, built but still asleep (for loaders that wake a whole tree at once).
  SceneObject& build(Scene& scene, Transform* parent = nullptr) const;
  bool ready() const { return root_ != nullptr; }

  std::string path_;
  std::shared_ptr<const ObjectSpec> root_;  // the checked tree; null until the file is accepted
  std::shared_ptr<const FileLinks> links_;  // data assets and templates its fields name
};

enum class LoadMode { Replace, Additive };

// Written on the main thread only (the loading thread reports through the manager).
struct LoadHandle {
  float progress = 0;  // 0 to 1; 0.9 once the file is read and checked, 1 after the switch
  bool done = false;   // the switch happened, or the load failed
  bool failed = false;  // with `error` saying why; nothing of the scene was created
  std::string sceneName;
  std::string error;
};

class AssetCache;

// The scene loading of one runtime: `runtime.system<SceneManager>()`, made on first use and
// destroyed with the runtime. It reads nothing until a project is opened: before that the build
// list is empty and files are refused.
class SceneManager : public RuntimeSystem {
 public:
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Reads the project's files with the component types of `registry` (which must stay alive until
  // close() or the runtime's end) and makes the project's settings the runtime's (layers, tags,
  // physics step, screen). A project open before is closed first.
  void open(std::shared_ptr<ProjectFiles> files, Registry& registry);
  // Waits for the reads still running, drops the loads not yet switched to and forgets the files;
  // the scenes already loaded stay.
  void close();
  bool hasProject() const { return files_ != nullptr; }
  // Counts the projects opened, so a handle can tell whether the one it opened is still open.
  uint64_t projectId() const { return projectId_; }

  int sceneCount() const;  // the build list's length
  std::string sceneNameAt(int buildIndex) const;
  // Loads now; throws FileRefused (nothing of the file is created) or std::out_of_range. A
  // replacing load builds the new objects asleep, tears the old scenes down (onDisable, onDestroy;
  // objects kept across loads stay), then wakes the new scene. Called inside a frame, the objects
  // are built at once and the old scenes leave at the end of the frame, when the new scene wakes
  // (an additive load wakes at once).
  Scene& load(const std::string& name, LoadMode mode = LoadMode::Replace);
  Scene& load(int buildIndex, LoadMode mode = LoadMode::Replace);
  // Parses on a worker thread; objects are created on the main thread and the
  // switch happens at the end of a frame, in the order of load(). The handle's progress reaches 1 then.
  std::shared_ptr<LoadHandle> loadAsync(const std::string& name, LoadMode mode = LoadMode::Replace);
  std::shared_ptr<LoadHandle> loadAsync(int buildIndex, LoadMode mode = LoadMode::Replace);
  // When on, an asynchronous load ends at the end of the frame that asked for it, waiting for
  // the worker if need be, so the frame a new scene starts in never depends on thread timing
  // (what scripted and headless runs need to be the same every time).
  void setLoadsEndInTheirFrame(bool on);

  // Raised after a load completes, with the new scene.
  CallbackSlot<Scene&> sceneLoaded;
  // Raised when an asynchronous load fails (also logged as an error).
  CallbackSlot<const LoadHandle&> loadFailed;

  // "templates/x.json"; cached. Throws FileRefused.
  std::shared_ptr<ObjectTemplate> objectTemplate(const std::string& path);
  // "resources/<path>.json": a data asset or an object template, by path ("QorvaKit/StoreUrl").
  // Null when there is no such file; a refused file or another type is logged and gives null.
  std::shared_ptr<void> resource(const std::string& path, std::type_index type);
  template <class T>
  std::shared_ptr<T> resource(const std::string& path) {
    return std::static_pointer_cast<T>(resource(path, std::type_index(typeid(T))));
  }
  // "data/x.json", shared per path. Throws FileRefused (also for a file of another type).
  std::shared_ptr<void> dataAsset(const std::string& path, std::type_index type);

  // The shared owner of a data asset this manager read from a file; null for one made in code.
  std::shared_ptr<void> sharedAsset(const void* asset) const;

  // Checks every scene, template, data asset and resource of the project.
  std::vector<FileError> validateAll();
  // Forgets the templates, data assets and resources read so far, so the next loads read their
  // files again (live reload). What live objects were given stays alive and readable.
  void rereadFiles();

  // The object tree with transforms, active flags and component fields; numbers are rounded to six
  // significant digits so two runs compare equal.
  Json dumpScenes() const;

  // Throws std::logic_error while no project is open.
  const ProjectFiles& files() const;
  void onUpdate() override;

  void onEndOfFrame() override;

 private:
  friend class Runtime;
  explicit SceneManager(Runtime& runtime);

  struct Impl;
  // A scene whose objects are built and still asleep.
  struct Built {
    Scene* scene;
    std::vector<Ref<SceneObject>> roots;
  };
  Built build(const ParsedScene& parsed);
  void finish(Built& built, LoadMode mode, LoadHandle* handle);
  void fail(LoadHandle& handle, const std::string& message);

  void startOver(std::shared_ptr<ProjectFiles> files, Registry& registry);
  const ProjectSettings& project() const;
  void requireProject(const std::string& path) const;

  std::unique_ptr<Impl> impl_;
  std::shared_ptr<ProjectFiles> files_;
  uint64_t projectId_ = 0;
};

// A runtime's scene manager with a project open for as long as this lives: for owners whose
// registry or files end before the runtime does (a test fixture, a command). A project opened
// since, by another handle or by hand, is left open.
struct SceneManagerCloser {
  uint64_t projectId = 0;
  void operator()(SceneManager* scenes) const {
    if (scenes && scenes->projectId() == projectId) scenes->close();
  }
};
using OpenScenes = std::unique_ptr<SceneManager, SceneManagerCloser>;
OpenScenes openScenes(Runtime& runtime, std::shared_ptr<ProjectFiles> files, Registry& registry);

}  // namespace qv
