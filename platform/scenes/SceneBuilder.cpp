/*
 * Makes live objects from checked specs in three stages: build the tree asleep, resolve its object
 * references, then wake it. Builder creates objects depth first and queues the references it
 * meets, because the object named may not exist yet; resolve() assigns them once the tree is
 * complete. Errors collect in the Builder. buildSceneObjects() destroys the objects and throws
 * when there are some, while buildTemplateTree() hands them to its caller, who has to check them.
 * Waking is a separate call, so callers can still place or drop the tree before it.
 */
#include "platform/scenes/SceneBuilder.h"

#include "platform/scenes/AssetRefs.h"
#include "platform/scenes/FileContext.h"
#include "platform/scenes/RefPath.h"

namespace qv {
namespace {

// Leaves out objects waiting to be destroyed, so a reference cannot find one and it does not make
// a live sibling's name ambiguous.
std::vector<SceneObject*> liveChildren(SceneObject* o) {
  std::vector<SceneObject*> out;
  for (Transform* t : o->transform().children())
    if (!t->object().destroyPending()) out.push_back(&t->object());
  return out;
}

const std::string& liveName(SceneObject* o) { return o->name(); }

// A field with an owner is read from that type's part of the component, the others from the
// component's own type.
void* fieldsSelf(const FieldDesc& f, const TypeDesc& type, Component& c) {
  return f.owner ? f.owner->fieldsOf(c) : type.fieldsOf(c);
}

}  // namespace

Builder::Builder(std::string file, const FileLinks& links, std::shared_ptr<ObjectTemplate> self)
    : file_(std::move(file)), links_(links), self_(std::move(self)) {}

void Builder::buildWholeFile(size_t objects) {
  // Lets checkedTarget() use the checker's answers. They are indexes into made_, so this is valid
  // only when the file is built from its first object on.
  wholeFile_ = true;
  made_.reserve(objects);
  pending_.reserve(links_.objects.size());
}

SceneObject& Builder::build(const ObjectSpec& form, Scene& scene, Transform* parent) {
  setPlaceParts(form.place);
  // The slot is taken before any child is built, so made_ is in depth-first order: a root is 0,
  // its first child 1, that child's own child 2, the root's second child 3.
  const size_t order = made_.size();
  made_.push_back(nullptr);
  SceneObject* made;
  if (form.instanceOf && !form.instanceOf->ready()) {
    error("the template " + form.instanceOf->path() + " was refused");
    // A plain object fills the slot so that building can go on and find further errors; the tree
    // is dropped later because of the error.
    made = &scene.createAsleep(form.name, parent);
  } else if (form.instanceOf) {
    // The nested template gets a Builder of its own, so its references resolve inside it and only
    // its root takes a slot in made_.
    made = &buildTemplateTree(*form.instanceOf, scene, parent, errors);
    made->setName(form.name);
  } else {
    made = &scene.createAsleep(form.name, parent);
    made_[order] = made;
    if (form.tag != made->tag() && !made->setTag(form.tag)) error("the tag " + form.tag + " is not declared in the runtime's project");
    made->setLayer(form.layer);
    for (auto& c : form.components) addComponent(form, c, *made);
    for (auto& child : form.children) build(child, scene, &made->transform());
  }
  made_[order] = made;
  Transform& t = made->transform();
  // For a template instance these calls replace the transform and active state of the template's
  // root. Its tag, layer and components stay as the template has them.
  t.setLocalPosition(form.position);
  t.setLocalRotation(form.rotation);
  t.setLocalScale(form.scale);
  made->setActive(form.active);
  return *made;
}

void Builder::addComponent(const ObjectSpec& object, const ComponentSpec& form, SceneObject& o) {
  Component& c = o.addComponent(form.type->component->create());
  if (!form.enabled) c.setEnabled(false);
  for (auto& f : form.fields) {
    setFieldPlace(object, form, f, *this);
    // Remembered for references deferred during read(): they store this field and only the place
    // below it, which starts at fieldDepth_.
    atObject_ = &object;
    atForm_ = &form;
    atField_ = f.field;
    fieldDepth_ = placeParts().size();
    f.field->read(fieldsSelf(*f.field, *form.type, c), f.value, *this);
  }
  // Cleared so that the references of the hooks below store their full place instead of one under
  // the last field.
  atForm_ = nullptr;
  atField_ = nullptr;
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
  // Kept as a member because pending references point at the Json copied into it; resolve() clears
  // both lists together.
  HookSpec& form = heldHooks_.emplace_back();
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
        // Anything else, null included, is kept as an object reference and judged in resolve().
        l.argument = static_cast<SceneObject*>(nullptr);
        l.argumentIsObject = true;
        l.objectArgument = *arg;
      }
    }
    form.listeners.push_back(std::move(l));
  }
  const Place here = placeParts();
  // These references are copies the checker never resolved, so the flag sends them to the lookup
  // by name.
  inHeldHooks_ = true;
  addListeners(form, hook);
  inHeldHooks_ = false;
  // addListeners() moves the place from listener to listener; the caller goes on reading from
  // where it was.
  setPlaceParts(here);
}

// The checker met the same references in the same order; its answer is taken only for the very Json
// it resolved, so a reference it did not keep (or one only the builder meets) is looked up by name.
int64_t Builder::checkedTarget(const Json& ref) {
  if (!wholeFile_ || inHeldHooks_ || nextChecked_ >= links_.objects.size()) return -1;
  const CheckedRef& c = links_.objects[nextChecked_];
  // The position moves only on a match. With answers for A and C, meeting A, B, C gives A its
  // answer, B -1, and C still finds its own.
  if (c.ref != &ref) return -1;
  ++nextChecked_;
  return c.target;
}

Builder::Pending Builder::pendingHere(const Json& ref) {
  Pending p;
  // Only the address is stored, so the Json must stay alive and unmoved until resolve().
  p.ref = &ref;
  p.checked = checkedTarget(ref);
  const Place& here = placeParts();
  if (atForm_ && here.size() >= fieldDepth_) {
    p.owner = atObject_;
    p.form = atForm_;
    p.field = atField_;
    p.place.assign(here.begin() + std::ptrdiff_t(fieldDepth_), here.end());
  } else {
    p.place = here;
  }
  return p;
}

void Builder::enterPlaceOf(const Pending& p) {
  if (!p.form) {
    setPlaceParts(p.place);
    return;
  }
  setFieldPlace(*p.owner, *p.form, FieldValue{p.field, {}}, *this);
  for (auto& part : p.place) enter(part);
}

void Builder::deferObject(const Json& ref, std::function<void(SceneObject*)> assign) {
  Pending p = pendingHere(ref);
  p.object = std::move(assign);
  pending_.push_back(std::move(p));
}

void Builder::deferComponent(const Json& ref, const ComponentType& type, std::function<void(Component*)> assign) {
  Pending p = pendingHere(ref);
  p.component = &type;
  p.found = std::move(assign);
  pending_.push_back(std::move(p));
}

void Builder::resolve(const std::vector<SceneObject*>& roots, SceneObject* templateRoot) {
  // Nothing runs between building and waking, so the tree holds still while it is indexed; the
  // index is made only for references the checker's answers do not cover.
  std::optional<RefResolver<SceneObject>> refs;
  for (auto& p : pending_) {
    SceneObject* target = nullptr;
    const Json& ref = *p.ref;
    // An answer counts only if its object was made and is not being destroyed; otherwise the path
    // is looked up below.
    if (p.checked >= 0 && size_t(p.checked) < made_.size()) {
      SceneObject* o = made_[size_t(p.checked)];
      if (o && !o->destroyPending()) target = o;
    }
    // The place is only for messages, which a checked target of an object reference cannot give.
    if (!target || p.component) enterPlaceOf(p);
    // A null reference skips the lookup and is assigned as null. A malformed or unresolved one
    // adds an error, and its assign function is not called.
    if (!target && !ref.is_null()) {
      auto path = ref.is_object() ? ref.find("ref") : ref.end();
      if (!ref.is_object() || path == ref.end() || !path->is_string()) {
        error("expected a reference {\"ref\": \"Path/To/Object\"} or null");
        continue;
      }
      std::string why;
      if (!refs) refs.emplace(roots, templateRoot, liveChildren, liveName);
      target = refs->resolve(path->get_ref<const std::string&>(), why);
      if (!target) {
        error(why);
        continue;
      }
    }
    if (p.component) p.found(codec::componentOn(target, *p.component, this));
    else p.object(target);
  }
  pending_.clear();
  heldHooks_.clear();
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
  // A null entry means the template being built itself; storing the pointer there would make the
  // template own itself.
  return it->second ? it->second : self_;
}

SceneObject& buildTemplateTree(const ObjectTemplate& t, Scene& scene, Transform* parent, std::vector<FileError>& errors) {
  if (!t.ready()) throw FileRefused({{t.path(), "", "the template was refused"}});
  // Gives null for a template that no shared_ptr owns, where shared_from_this() would throw.
  auto self = std::const_pointer_cast<ObjectTemplate>(t.weak_from_this().lock());
  Builder b(t.path(), *t.links_, self);
  // The count only reserves memory, but the call is needed to turn the checker's answers on.
  b.buildWholeFile(0);
  SceneObject& root = b.build(*t.root_, scene, parent);
  b.resolve({}, &root);
  errors.insert(errors.end(), b.errors.begin(), b.errors.end());
  return root;
}

std::vector<Ref<SceneObject>> buildSceneObjects(const ParsedScene& parsed, Scene& scene) {
  Builder b(parsed.path, parsed.links);
  b.buildWholeFile(parsed.objectCount);
  scene.reserve(parsed.objectCount, parsed.roots.size());
  std::vector<SceneObject*> roots;
  roots.reserve(parsed.roots.size());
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
  // Each root is tested at its turn, because waking one can run component code that destroys or
  // wakes another.
  for (auto& r : roots)
    if (r && !r->destroyPending() && !r->awake()) r->scene().wake(*r);
}

}  // namespace qv
