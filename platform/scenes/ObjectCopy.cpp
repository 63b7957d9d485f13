/*
 * Copies a live object tree in two passes and then wakes it. The first pass creates the objects
 * asleep and sends component fields through JSON, with pointers replaced by indexes into the
 * copier's tables. An object reference may name something not copied yet, so it is queued. The
 * second pass assigns the queue once the map from originals to copies is complete. Tables, map and
 * queue belong to a single copy call, so an index means nothing outside it.
 */
#include "platform/scenes/ObjectCopy.h"

#include <map>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/schema/Schema.h"
#include "platform/scenes/SceneApi.h"

namespace qv {
namespace {

// Field values travel as JSON through the registry's codecs. A reference is
// written as its index in a table of the originals and read back from there.
class Copier final : public ReadContext, public WriteContext {
 public:
  explicit Copier(SceneObject& source) : source_(source) {}

  SceneObject& build(SceneObject& from, Scene& scene, Transform* parent);
  void resolveReferences();

  // WriteContext
  Json objectRef(const SceneObject* o) override { return remember(o, objects_); }
  // Assets read from the project's files are shared with the copy, as the scene shares them.
  Json dataRef(const void* asset) override {
    if (!asset) return nullptr;
    // A field gives only a raw pointer, so the owning pointer is looked up here. Without one the
    // field is written as null and the flag makes `report` warn.
    SceneManager* scenes = source_.runtime().findSystem<SceneManager>();
    std::shared_ptr<void> owner = scenes ? scenes->sharedAsset(asset) : nullptr;
    if (!owner) {
      skippedAsset_ = true;
      return nullptr;
    }
    assets_.push_back(std::move(owner));
    return Json{{"ref", assets_.size() - 1}};
  }
  Json templateRef(const ObjectTemplate* t) override { return remember(t, templates_); }

  // ReadContext
  void error(const std::string& message) override { errors_.push_back(place() + ": " + message); }
  void deferObject(const Json& ref, std::function<void(SceneObject*)> assign) override {
    // Assigning now could miss a copy that `build` has yet to make, so the reference waits for
    // `resolveReferences`.
    pending_.push_back({ref, std::move(assign)});
  }
  std::shared_ptr<void> dataAsset(const Json& ref, std::type_index) override {
    if (!ref.is_object() || !ref.contains("ref")) return nullptr;
    size_t i = ref["ref"].get<size_t>();
    return i < assets_.size() ? assets_[i] : nullptr;
  }
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json& ref) override;

 private:
  // Appends without looking for duplicates: an object referenced twice may get indexes 0 and 1,
  // and both lead back to it. A null pointer becomes JSON null and takes no entry.
  template <class T>
  static Json remember(const T* p, std::vector<const T*>& table) {
    if (!p) return nullptr;
    table.push_back(p);
    return Json{{"ref", table.size() - 1}};
  }
  // The reverse of `remember`; null, a value without "ref" and an index past the table all give a
  // null pointer.
  template <class T>
  static const T* recall(const Json& ref, const std::vector<const T*>& table) {
    if (!ref.is_object() || !ref.contains("ref")) return nullptr;
    size_t i = ref["ref"].get<size_t>();
    return i < table.size() ? table[i] : nullptr;
  }
  SceneObject* counterpart(const SceneObject* original) const;
  void copyComponent(const Component& from, SceneObject& to);
  void copyFields(const TypeDesc& desc, const Component& from, Component& to);
  void copyListeners(const EventHookBase& from, EventHookBase& to);
  void report(const Component& from);

  struct Pending {
    Json ref;
    std::function<void(SceneObject*)> assign;
  };
  SceneObject& source_;
  std::map<const SceneObject*, SceneObject*> copies_;
  std::vector<const SceneObject*> objects_;
  std::vector<const ObjectTemplate*> templates_;
  std::vector<std::shared_ptr<void>> assets_;
  std::vector<Pending> pending_;
  std::vector<std::string> errors_;
  bool skippedAsset_ = false;
};

// Copies one object, then its children recursively, leaving out components and children already
// marked as destroyed. Each pair is entered in `copies_`, which `counterpart` later searches.
SceneObject& Copier::build(SceneObject& from, Scene& scene, Transform* parent) {
  SceneObject& to = scene.createAsleep(from.name(), parent);
  copies_[&from] = &to;
  if (from.tag() != to.tag()) to.setTag(from.tag());
  to.setLayer(from.layer());
  for (auto& c : from.components())
    if (!c->destroyed()) copyComponent(*c, to);
  for (Transform* child : from.transform().children())
    if (!child->object().destroyPending()) build(child->object(), scene, &to.transform());
  Transform& t = to.transform();
  t.setLocalPosition(from.transform().localPosition());
  t.setLocalRotation(from.transform().localRotation());
  t.setLocalScale(from.transform().localScale());
  to.setActive(from.activeSelf());
  return to;
}

void Copier::copyComponent(const Component& from, SceneObject& to) {
  const ComponentType& type = from.type();
  // A type without a factory cannot be instantiated, so its component is left out with no warning.
  if (!type.create) return;
  Component& made = to.addComponent(type.create());
  if (!from.enabled()) made.setEnabled(false);
  const auto* desc = static_cast<const TypeDesc*>(type.schema);
  if (!desc) {
    Log::warning("Copy of " + source_.path() + ": " + type.name + " has no description; its fields keep their defaults");
    return;
  }
  // Both are reset for each component, so that `report` names the one whose fields caused the
  // problem.
  skippedAsset_ = false;
  errors_.clear();
  copyFields(*desc, from, made);
  report(from);
}

void Copier::copyFields(const TypeDesc& desc, const Component& from, Component& to) {
  // A field with an `owner` is located through that description, others through `desc`. Source and
  // copy use the same choice, so both sides address the same part.
  auto self = [&desc](const FieldDesc& f, Component& c) { return f.owner ? f.owner->fieldsOf(c) : desc.fieldsOf(c); };
  auto& src = const_cast<Component&>(from);
  for (const FieldDesc* f : desc.allFields()) {
    ReadContext::At at(*this, f->name);
    // The inner `write` finishes before `read` starts, so the table entries behind an index exist
    // when `read` looks them up.
    f->read(self(*f, to), f->write(self(*f, src), *this), *this);
  }
  for (const HookDesc* h : desc.allHooks()) {
    void* fromSelf = h->owner ? h->owner->fieldsOf(src) : desc.fieldsOf(src);
    void* toSelf = h->owner ? h->owner->fieldsOf(to) : desc.fieldsOf(to);
    copyListeners(h->get(fromSelf), h->get(toSelf));
  }
}

void Copier::copyListeners(const EventHookBase& from, EventHookBase& to) {
  for (const AuthoredListener& l : from.authored()) {
    to.addAuthored(l);
    // By index: the list may grow (and move) before references are resolved.
    size_t index = size_t(to.authoredCount() - 1);
    // The index is taken after adding: if the hook already held two listeners, the count is 3 and
    // the new one is at 2. The lambda keeps a reference to `to`, so the hook must stay where it is
    // until the queue is resolved. A null target is queued too and is assigned as null.
    pending_.push_back({objectRef(l.target.get()), [&to, index](SceneObject* o) { to.authored()[index].target = o; }});
    if (l.argumentObject)
      pending_.push_back({objectRef(l.argumentObject.get()), [&to, index](SceneObject* o) {
                            // Both members name the same object and must change together, or the
                            // listener would still pass the original.
                            to.authored()[index].argument = o;
                            to.authored()[index].argumentObject = o;
                          }});
  }
}

void Copier::report(const Component& from) {
  std::string what = "Copy of " + source_.path() + ": " + from.type().name;
  if (skippedAsset_) Log::warning(what + " refers to a data asset, which the copy does not take over");
  for (auto& e : errors_) Log::warning(what + ": " + e);
}

// If A is copied to A2, a reference to A gives A2, while an object missing from the map lies
// outside the tree and is returned itself.
SceneObject* Copier::counterpart(const SceneObject* original) const {
  auto it = copies_.find(original);
  return it != copies_.end() ? it->second : const_cast<SceneObject*>(original);
}

void Copier::resolveReferences() {
  for (auto& p : pending_) {
    const SceneObject* original = recall(p.ref, objects_);
    p.assign(original ? counterpart(original) : nullptr);
  }
  pending_.clear();
}

std::shared_ptr<ObjectTemplate> Copier::objectTemplate(const Json& ref) {
  const ObjectTemplate* t = recall(ref, templates_);
  // `lock` gives a pointer that shares ownership with the template's existing owners, or null when
  // no shared pointer owns it.
  return t ? std::const_pointer_cast<ObjectTemplate>(t->weak_from_this().lock()) : nullptr;
}

}  // namespace

SceneObject& ObjectCopy::copy(SceneObject& source, Transform* parent) {
  Scene& scene = parent ? parent->object().scene() : source.scene();
  Copier copier(source);
  SceneObject& root = copier.build(source, scene, parent);
  // Must come after the whole tree is built and before `wake`, so that the objects wake with their
  // references already set.
  copier.resolveReferences();
  scene.wake(root);
  return root;
}

}  // namespace qv
