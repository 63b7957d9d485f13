#pragma once
// Creates objects from a checked file on the main thread. Everything is made asleep: components are
// added, fields set and references resolved before the caller wakes the roots, so every onCreate
// sees its fields. A failure here (the checks should have caught it) leaves only sleeping objects,
// which the caller removes without any of their hooks running.
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/scenes/CheckedScene.h"

namespace qv {

class Builder : public ReadContext {
 public:
  // `self` is the template being built, for fields that name their own template.
  Builder(std::string file, const FileLinks& links, std::shared_ptr<ObjectTemplate> self = nullptr);

  // Says that build() is given the file's roots (or its template's root) in file order, so the
  // objects it makes are numbered as the checker numbered them and the checker's answers apply;
  // with room for `objects` made and for the references the checker resolved.
  void buildWholeFile(size_t objects);
  SceneObject& build(const ObjectSpec& form, Scene& scene, Transform* parent);
  // Resolves the references gathered by build() among `roots` (a scene) or below `templateRoot`.
  void resolve(const std::vector<SceneObject*>& roots, SceneObject* templateRoot);

  void error(const std::string& message) override { errors.push_back({file_, place(), message}); }
  void deferObject(const Json& ref, std::function<void(SceneObject*)> assign) override;
  void deferComponent(const Json& ref, const ComponentType& type, std::function<void(Component*)> assign) override;
  std::shared_ptr<void> dataAsset(const Json& ref, std::type_index type) override;
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json& ref) override;
  void deferListeners(const Json& listeners, ArgKind passes, EventHookBase& hook) override;

  std::vector<FileError> errors;

 private:
  // A reference waiting for every object to exist. It points at its JSON in the checked form (or in
  // heldHooks_), which outlives the build; its place is kept as the field it is in and the parts
  // below it, so a plain reference field keeps no list of its own.
  struct Pending {
    const ObjectSpec* owner = nullptr;  // with `form` and `field`: the place starts at that field
    const ComponentSpec* form = nullptr;
    const FieldDesc* field = nullptr;
    Place place;  // below the field, or the whole place without one
    const Json* ref = nullptr;
    int64_t checked = -1;  // the target's place in file order, when the checker resolved it
    const ComponentType* component = nullptr;
    std::function<void(SceneObject*)> object;
    std::function<void(Component*)> found;
  };
  void addComponent(const ObjectSpec& object, const ComponentSpec& form, SceneObject& o);
  void addListeners(const HookSpec& form, EventHookBase& hook);
  Pending pendingHere(const Json& ref);
  int64_t checkedTarget(const Json& ref);
  void enterPlaceOf(const Pending& p);

  std::string file_;
  const FileLinks& links_;
  std::shared_ptr<ObjectTemplate> self_;
  std::vector<Pending> pending_;
  // What build() made, in file order; with the checker's answers (links_.objects, met in the same
  // order) a reference finds its target here without a second walk of names.
  std::vector<SceneObject*> made_;
  size_t nextChecked_ = 0;
  bool wholeFile_ = false;
  bool inHeldHooks_ = false;
  // The field being read, whose place is the first `fieldDepth_` parts of the current place.
  const ObjectSpec* atObject_ = nullptr;
  const ComponentSpec* atForm_ = nullptr;
  const FieldDesc* atField_ = nullptr;
  size_t fieldDepth_ = 0;
  std::deque<HookSpec> heldHooks_;  // listeners met inside field values, kept until they resolve
  std::vector<EventHookBase*> listenerHooks_;  // made into direct calls once references resolve
};

// Builds a copy of a template's tree, asleep, with the template's own references resolved.
SceneObject& buildTemplateTree(const ObjectTemplate& t, Scene& scene, Transform* parent, std::vector<FileError>& errors);

// Builds every root of a checked scene into `scene`, asleep; throws FileRefused after removing what
// it made when something fails.
std::vector<Ref<SceneObject>> buildSceneObjects(const ParsedScene& parsed, Scene& scene);

// Wakes roots in order (destruction asked for meanwhile waits until all are awake).
void wakeRoots(Runtime& runtime, const std::vector<Ref<SceneObject>>& roots);

}  // namespace qv
