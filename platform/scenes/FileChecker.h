#pragma once
// Reads a scene or template file into its checked form (CheckedScene.h) without creating anything:
// first the structure (objects, component types, which keys are fields and which are hooks), then,
// with the whole tree known, every field value and reference and every listener's operation.
// Runs on any thread: it reads only the file, the registry and the asset cache.
#include <atomic>
#include <optional>

#include "platform/scenes/AssetCache.h"
#include "platform/scenes/FileContext.h"
#include "platform/scenes/RefPath.h"

namespace qv {

class FileChecker : public FileContext {
 public:
  // `selfPath` is the template being read ("" for a scene); `nesting` counts files pulling in files.
  FileChecker(std::string file, AssetCache& cache, FileLinks& links, int nesting, std::string selfPath = "");

  // {"objects": [...]}; progress (when given) moves from `from` to `to` as roots are checked.
  std::vector<ObjectSpec> readScene(const Json& doc, std::atomic<float>* progress = nullptr, float from = 0,
                                    float to = 0);
  // The same, taking the document apart as it goes: each object's JSON is freed once read, so the
  // checked form reuses its memory and a large file never holds both whole.
  std::vector<ObjectSpec> readScene(Json&& doc, std::atomic<float>* progress = nullptr, float from = 0, float to = 0);
  // One object tree.
  ObjectSpec readTemplate(const Json& doc);

  void deferObject(const Json& ref, std::function<void(SceneObject*)> assign) override;
  void deferComponent(const Json& ref, const ComponentType& type, std::function<void(Component*)> assign) override;
  std::shared_ptr<void> dataAsset(const Json& ref, std::type_index type) override;
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json& ref) override;
  void deferListeners(const Json& listeners, ArgKind passes, EventHookBase& hook) override;

 private:
  std::vector<ObjectSpec> readScene(const Json& doc, Json* consumed, std::atomic<float>* progress, float from, float to);
  ObjectSpec readObject(const Json& v);
  ObjectSpec readInstance(const Json& v);
  void readOwnKeys(const Json& v, ObjectSpec& o);
  void readName(const Json& v, std::string& out);
  void readTransform(const Json& v, ObjectSpec& o);
  void readComponents(const Json& v, ObjectSpec& o);
  ComponentSpec readComponent(const Json& v);
  void readFields(const Json& v, ComponentSpec& c);
  HookSpec readHook(const HookDesc& hook, const Json& v);

  void checkObject(ObjectSpec& o);
  void checkListener(ListenerSpec& l, const HookDesc& hook);
  // The object a {"ref": path} names; null after reporting (or for null when allowed).
  const ObjectSpec* target(const Json& ref, bool allowNull);

  AssetCache& cache_;
  FileLinks& links_;
  int nesting_;
  std::string selfPath_;
  // Set while the values of a complete tree are checked.
  std::optional<RefResolver<const ObjectSpec>> refs_;
};

}  // namespace qv
