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
  std::vector<ObjectSpec> readScene(const JsonValue& doc, std::atomic<float>* progress = nullptr, float from = 0,
                                    float to = 0);
  std::vector<ObjectSpec> readScene(const Json& doc, std::atomic<float>* progress = nullptr, float from = 0, float to = 0);
  // One object tree.
  ObjectSpec readTemplate(const JsonValue& doc);
  ObjectSpec readTemplate(const Json& doc);
  // The objects of the last tree read, children and instances included, not those inside instances.
  size_t objectCount() const { return objectCount_; }

  void deferObject(const Json& ref, std::function<void(SceneObject*)> assign) override;
  void deferComponent(const Json& ref, const ComponentType& type, std::function<void(Component*)> assign) override;
  std::shared_ptr<void> dataAsset(const Json& ref, std::type_index type) override;
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json& ref) override;
  void deferListeners(const Json& listeners, ArgKind passes, EventHookBase& hook) override;

 private:
  ObjectSpec readObject(const JsonValue& v);
  ObjectSpec readInstance(const JsonValue& v);
  void readOwnKeys(const JsonValue& v, ObjectSpec& o);
  void readName(const JsonValue& v, std::string& out);
  void readTransform(const JsonValue& v, ObjectSpec& o);
  void readComponents(const JsonValue& v, ObjectSpec& o);
  ComponentSpec readComponent(const JsonValue& v);
  void readFields(const JsonValue& v, ComponentSpec& c);
  HookSpec readHook(const HookDesc& hook, const JsonValue& v);

  void number(ObjectSpec& o);
  void checkChildren(std::vector<ObjectSpec>& children);
  void prefetchRefs(const ObjectSpec& o);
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
  // The file's own objects in file order, and whether the references met now are kept for the
  // builder (not those in copies made while checking, whose Json the builder never sees).
  std::vector<const ObjectSpec*> own_;
  bool keepRefs_ = false;
  size_t objectCount_ = 0;
};

}  // namespace qv
