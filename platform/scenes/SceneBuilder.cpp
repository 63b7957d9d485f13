#include "platform/scenes/SceneBuilder.h"

#include "platform/scenes/AssetRefs.h"
#include "platform/scenes/FileContext.h"
#include "platform/scenes/RefPath.h"

namespace qv {
namespace {

std::vector<SceneObject*> liveChildren(SceneObject* o) {
  std::vector<SceneObject*> out;
  for (Transform* t : o->transform().children())
    if (!t->object().destroyPending()) out.push_back(&t->object());
  return out;
}

const std::string& liveName(SceneObject* o) { return o->name(); }

void* fieldsSelf(const FieldDesc& f, const TypeDesc& type, Component& c) {
  return f.owner ? f.owner->fieldsOf(c) : type.fieldsOf(c);
}

}  // namespace

Builder::Builder(std::string file, const FileLinks& links, std::shared_ptr<ObjectTemplate> self)
    : file_(std::move(file)), links_(links), self_(std::move(self)) {}

SceneObject& Builder::build(const ObjectSpec& form, Scene& scene, Transform* parent) {
  setPlaceParts(form.place);
  SceneObject* made;
  if (form.instanceOf && !form.instanceOf->ready()) {
    error("the template " + form.instanceOf->path() + " was refused");
    made = &scene.createAsleep(form.name, parent);
  } else if (form.instanceOf) {
    made = &buildTemplateTree(*form.instanceOf, scene, parent, errors);
    made->setName(form.name);
  } else {
    made = &scene.createAsleep(form.name, parent);
    if (form.tag != made->tag() && !made->setTag(form.tag)) error("the tag " + form.tag + " is not declared in the runtime's project");
    made->setLayer(form.layer);
    for (auto& c : form.components) addComponent(c, *made);
    for (auto& child : form.children) build(child, scene, &made->transform());
  }
  Transform& t = made->transform();
  t.setLocalPosition(form.position);
  t.setLocalRotation(form.rotation);
  t.setLocalScale(form.scale);
  made->setActive(form.active);
  return *made;
}

void Builder::addComponent(const ComponentSpec& form, SceneObject& o) {
  Component& c = o.addComponent(form.type->component->create());
  if (!form.enabled) c.setEnabled(false);
  for (auto& f : form.fields) {
    setPlaceParts(f.place);
    f.field->read(fieldsSelf(*f.field, *form.type, c), f.value, *this);
  }
  for (auto& h : form.hooks) {
    void* self = h.hook->owner ? h.hook->owner->fieldsOf(c) : form.type->fieldsOf(c);
    addListeners(h, h.hook->get(self));
  }
}

void Builder::addListeners(const HookSpec& form, EventHookBase& hook) {
  if (!form.listeners.empty()) listenerHooks_.push_back(&hook);
  for (auto& l : form.listeners) {
    AuthoredListener authored;
    authored.component = l.component;
    authored.operation = l.operation;
    authored.argument = l.argument;
    authored.hasArgument = l.hasArgument;
    hook.addAuthored(std::move(authored));
    // By index: the list may grow (and move) before references are resolved.
    size_t index = size_t(hook.authoredCount() - 1);
    setPlaceParts(l.place);
    enter("target");
    deferObject(l.target, [&hook, index](SceneObject* o) { hook.authored()[index].target = o; });
    leave();
    if (l.argumentIsObject) {
      enter("arg");
      deferObject(l.objectArgument, [&hook, index](SceneObject* o) {
        hook.authored()[index].argument = o;
        hook.authored()[index].argumentObject = o;
      });
      leave();
    }
  }
}

// The file was checked, operations included, so the listeners are taken as written; a fixed
// argument keeps the kind it was written in (a whole number meant for a float is widened when
// the listener is called).
void Builder::deferListeners(const Json& listeners, ArgKind, EventHookBase& hook) {
  if (!listeners.is_array()) return;
  HookSpec form;
  for (size_t i = 0; i < listeners.size(); ++i) {
    const Json& v = listeners[i];
    if (!v.is_object()) continue;
    ListenerSpec l;
    l.place = placeParts();
    l.place.push_back("[" + std::to_string(i) + "]");
    l.target = v.value("target", Json());
    l.component = v.value("component", std::string());
    l.operation = v.value("op", std::string());
    if (auto arg = v.find("arg"); arg != v.end()) {
      l.hasArgument = true;
      if (arg->is_boolean()) l.argument = arg->get<bool>();
      else if (arg->is_number_integer()) l.argument = arg->get<int32_t>();
      else if (arg->is_number()) l.argument = arg->get<float>();
      else if (arg->is_string()) l.argument = arg->get<std::string>();
      else {
        l.argument = static_cast<SceneObject*>(nullptr);
        l.argumentIsObject = true;
        l.objectArgument = *arg;
      }
    }
    form.listeners.push_back(std::move(l));
  }
  const Place here = placeParts();
  addListeners(form, hook);
  setPlaceParts(here);
}

void Builder::deferObject(const Json& ref, std::function<void(SceneObject*)> assign) {
  pending_.push_back({placeParts(), ref, nullptr, std::move(assign), nullptr});
}

void Builder::deferComponent(const Json& ref, const ComponentType& type, std::function<void(Component*)> assign) {
  pending_.push_back({placeParts(), ref, &type, nullptr, std::move(assign)});
}

void Builder::resolve(const std::vector<SceneObject*>& roots, SceneObject* templateRoot) {
  // Nothing runs between building and waking, so the tree holds still while it is indexed.
  RefResolver<SceneObject> refs(roots, templateRoot, liveChildren, liveName);
  for (auto& p : pending_) {
    setPlaceParts(p.place);
    SceneObject* target = nullptr;
    if (!p.ref.is_null()) {
      if (!p.ref.is_object() || !p.ref.contains("ref") || !p.ref["ref"].is_string()) {
        error("expected a reference {\"ref\": \"Path/To/Object\"} or null");
        continue;
      }
      std::string why;
      target = refs.resolve(p.ref["ref"].get<std::string>(), why);
      if (!target) {
        error(why);
        continue;
      }
    }
    if (p.component) p.found(codec::componentOn(target, *p.component, this));
    else p.object(target);
  }
  pending_.clear();
  setPlaceParts({});
  // Every target is known and every component made; woken objects may still change them, which a
  // resolved listener notices and then looks its operation up by name.
  for (EventHookBase* hook : listenerHooks_) hook->resolveListeners();
  listenerHooks_.clear();
}

std::shared_ptr<void> Builder::dataAsset(const Json& ref, std::type_index) {
  auto path = fileRefPath(ref, "asset", "a data asset {\"asset\": \"data/name.json\"}", {"data/", "resources/"}, *this);
  if (!path || path->empty()) return nullptr;
  auto it = links_.data.find(*path);
  if (it == links_.data.end()) {
    error("the data asset " + *path + " was not checked with this file");
    return nullptr;
  }
  return it->second;
}

std::shared_ptr<ObjectTemplate> Builder::objectTemplate(const Json& ref) {
  auto path = fileRefPath(ref, "template", "a template {\"template\": \"templates/name.json\"}", {"templates/", "resources/"}, *this);
  if (!path || path->empty()) return nullptr;
  auto it = links_.templates.find(*path);
  if (it == links_.templates.end()) {
    error("the template " + *path + " was not checked with this file");
    return nullptr;
  }
  return it->second ? it->second : self_;
}

SceneObject& buildTemplateTree(const ObjectTemplate& t, Scene& scene, Transform* parent, std::vector<FileError>& errors) {
  if (!t.ready()) throw FileRefused({{t.path(), "", "the template was refused"}});
  auto self = std::const_pointer_cast<ObjectTemplate>(t.weak_from_this().lock());
  Builder b(t.path(), *t.links_, self);
  SceneObject& root = b.build(*t.root_, scene, parent);
  b.resolve({}, &root);
  errors.insert(errors.end(), b.errors.begin(), b.errors.end());
  return root;
}

std::vector<Ref<SceneObject>> buildSceneObjects(const ParsedScene& parsed, Scene& scene) {
  Builder b(parsed.path, parsed.links);
  std::vector<SceneObject*> roots;
  for (auto& form : parsed.roots) roots.push_back(&b.build(form, scene, nullptr));
  b.resolve(roots, nullptr);
  std::vector<Ref<SceneObject>> out(roots.begin(), roots.end());
  if (!b.errors.empty()) {
    for (auto& r : out)
      if (r) scene.runtime().destroy(*r);
    throw FileRefused(uniqueErrors(std::move(b.errors)));
  }
  return out;
}

void wakeRoots(Runtime& runtime, const std::vector<Ref<SceneObject>>& roots) {
  LifecycleScope scope(runtime);
  for (auto& r : roots)
    if (r && !r->destroyPending() && !r->awake()) r->scene().wake(*r);
}

}  // namespace qv
