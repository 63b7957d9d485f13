/*
 * Checks a scene or template file and turns it into ObjectSpecs, collecting errors with their
 * places. A first pass, from readObject down, reads the structure and keeps field values and
 * listener targets as Json. Then number orders the file's own objects, and checkObject runs the
 * field checks and listener rules, resolving references against the complete tree. The second pass
 * stores addresses of specs and Json values, so the tree's lists must not grow once it begins.
 * Links found on the way go to the caller's FileLinks.
 */
#include "platform/scenes/FileChecker.h"

#include <cmath>
#include <limits>

#include "platform/events/ListenerRules.h"
#include "platform/scenes/AssetRefs.h"

namespace qv {
namespace {

// Gives the reference index the children to walk. For an instance these are its template's, so a
// path can lead to objects inside an instance.
std::vector<const ObjectSpec*> childrenOf(const ObjectSpec* o) {
  std::vector<const ObjectSpec*> out;
  for (auto& c : o->effectiveChildren()) out.push_back(&c);
  return out;
}

const std::string& nameOf(const ObjectSpec* o) { return o->name; }

// Whether a component of type `t` is a `required`; every component is a Component, which is
// not on the registered base chains.
bool isA(const ComponentType* t, const ComponentType& required) {
  return &required == &componentTypeOf<Component>() || (t && t->isA(required));
}

// Which overload of an operation a listener means: the kind of its authored
// argument, or without one the kind its hook passes on.
ArgKind preferredKind(const ListenerSpec& l, const HookDesc& hook) {
  if (!l.authoredArgument) return hook.arg;
  const Json& raw = l.rawArgument;
  if (raw.is_boolean()) return ArgKind::Bool;
  // Must come before is_number, which is true for integers as well: 3 prefers an Int overload, 3.0
  // a Float one.
  if (raw.is_number_integer()) return ArgKind::Int;
  if (raw.is_number()) return ArgKind::Float;
  if (raw.is_string()) return ArgKind::String;
  if (raw.is_object() || raw.is_null()) return ArgKind::Object;
  return ArgKind::None;
}

std::string operationsOf(const ObjectSpec& o) {
  std::string out;
  for (auto& c : o.effectiveComponents()) {
    int hops = 0;
    // The hop limit ends the walk even if a base chain should loop.
    for (const ComponentType* t = c.type->component; t && hops < 64; t = t->base, ++hops)
      for (auto& op : t->operations) out += (out.empty() ? "" : ", ") + c.type->name + "." + op.name;
  }
  return out.empty() ? "SetActive (of the object)" : "SetActive (of the object), " + out;
}

std::string fieldsAndHooksOf(const TypeDesc& t) {
  std::string fields, hooks;
  for (const FieldDesc* f : t.allFields()) fields += (fields.empty() ? "" : ", ") + f->name;
  for (const HookDesc* h : t.allHooks()) hooks += (hooks.empty() ? "" : ", ") + h->name;
  return "its fields are: " + (fields.empty() ? std::string("(none)") : fields) +
         (hooks.empty() ? std::string() : "; its hooks are: " + hooks);
}

std::string refText(const Json& ref) {
  return ref.is_object() && ref.contains("ref") && ref["ref"].is_string() ? ref["ref"].get<std::string>() : "?";
}

// What a message says was found: as the codecs say it, without copying a large list or object.
std::string describe(const JsonValue& v) {
  if (v.isArray()) return "a list of " + std::to_string(v.size());
  if (v.isObject()) return "an object";
  return codec::describeValue(toJson(v));
}

// Three numbers within a float's range, read without a Json copy; anything else is left to the
// codecs, which say what is wrong.
bool threeFloats(const JsonValue& v, Vec3& out) {
  if (!v.isArray() || v.size() != 3) return false;
  float f[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].isNumber()) return false;
    const double d = v[i].number();
    // A value such as 1e39 is beyond a float, whose largest is about 3.4e38, so it must be turned
    // away before the cast.
    if (std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    f[i] = float(d);
  }
  // Written once all three have passed, so a failed read leaves the caller's value as it was.
  out = {f[0], f[1], f[2]};
  return true;
}

}  // namespace

// The cache and the links are held by reference and must outlive the checker.
FileChecker::FileChecker(std::string file, AssetCache& cache, FileLinks& links, int nesting, std::string selfPath)
    : FileContext(std::move(file)), cache_(cache), links_(links), nesting_(nesting), selfPath_(std::move(selfPath)) {}

std::vector<ObjectSpec> FileChecker::readScene(const Json& doc, std::atomic<float>* progress, float from, float to) {
  // The copy must live until the other overload returns, because that one reads the document by
  // reference.
  JsonDocument copy = documentOf(doc);
  return readScene(copy.root(), progress, from, to);
}

std::vector<ObjectSpec> FileChecker::readScene(const JsonValue& doc, std::atomic<float>* progress, float from, float to) {
  std::vector<ObjectSpec> roots;
  if (!doc.isObject()) {
    error("expected a scene {\"objects\": [...]}, found " + describe(doc));
    return roots;
  }
  onlyKeys(doc, {"objects"});
  const JsonValue* list = doc.find("objects");
  if (!list) return roots;
  {
    At at(*this, "objects");
    if (!list->isArray()) {
      error("expected a list of objects, found " + describe(*list));
      return roots;
    }
    roots.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
      At item(*this, i);
      roots.push_back(readObject((*list)[i]));
    }
  }
  // The tree is complete from here on, so references resolve against all of it.
  std::vector<const ObjectSpec*> rootNodes;
  // Addresses of the roots are taken now that the list has its final size; another push_back could
  // move them.
  rootNodes.reserve(roots.size());
  for (auto& r : roots) rootNodes.push_back(&r);
  refs_.emplace(std::move(rootNodes), nullptr, childrenOf, nameOf);
  // Must precede the checks, as target uses these orders to tell the file's own objects from those
  // inside instances.
  for (auto& r : roots) number(r);
  // References are recorded during this pass alone, when the Json being checked belongs to the
  // tree that is returned.
  keepRefs_ = true;
  for (size_t i = 0; i < roots.size(); ++i) {
    if (i + 1 < roots.size()) prefetchRefs(roots[i + 1]);
    checkObject(roots[i]);
    // Progress runs from `from` to `to` by finished roots: with 0.2, 0.6 and four roots, finishing
    // the second stores 0.4. An empty list stores nothing.
    if (progress) progress->store(from + (to - from) * float(i + 1) / float(roots.size()));
  }
  keepRefs_ = false;
  // The index and own_ hold plain pointers into the tree, so both are emptied before it is handed
  // over. The count is taken first.
  refs_.reset();
  objectCount_ = own_.size();
  own_ = {};
  // The checks set the place outright instead of nesting it, so it has to be cleared by hand.
  setPlaceParts({});
  return roots;
}

ObjectSpec FileChecker::readTemplate(const Json& doc) {
  JsonDocument copy = documentOf(doc);
  return readTemplate(copy.root());
}

ObjectSpec FileChecker::readTemplate(const JsonValue& doc) {
  // A malformed document still gives an empty spec, and the steps below run on it; the caller goes
  // by the errors.
  ObjectSpec root = readObject(doc);
  // A template passes its one root separately with an empty list, where a scene passes its roots
  // in the list and null here.
  refs_.emplace(std::vector<const ObjectSpec*>{}, &root, childrenOf, nameOf);
  number(root);
  keepRefs_ = true;
  checkObject(root);
  keepRefs_ = false;
  refs_.reset();
  objectCount_ = own_.size();
  own_ = {};
  setPlaceParts({});
  // The addresses kept in links_ survive a move of this spec, because the Json values lie in the
  // storage of its lists. In a copy they would still point into the original.
  return root;
}

// ---- structure ----

ObjectSpec FileChecker::readObject(const JsonValue& v) {
  // A malformed entry still becomes an empty object, so reading goes on with the entries after it.
  if (!v.isObject()) {
    ObjectSpec o;
    o.place = placeParts();
    error("expected an object {\"name\": ...} or a template instance {\"template\": ...}, found " + describe(v));
    return o;
  }
  // The key alone decides the form. Tag, layer, components and children are not among the keys an
  // instance may have.
  if (v.find("template")) return readInstance(v);
  ObjectSpec o;
  o.place = placeParts();
  onlyKeys(v, {"name", "tag", "layer", "active", "transform", "components", "children"});
  readOwnKeys(v, o);
  if (const JsonValue* components = v.find("components")) readComponents(*components, o);
  if (const JsonValue* list = v.find("children")) {
    At at(*this, "children");
    if (!list->isArray()) {
      error("expected a list of objects, found " + describe(*list));
    } else {
      o.children.reserve(list->size());
      for (size_t i = 0; i < list->size(); ++i) {
        At item(*this, i);
        o.children.push_back(readObject((*list)[i]));
      }
    }
  }
  return o;
}

// On an error `out` keeps its value, so an instance with a bad name still carries its template's.
void FileChecker::readName(const JsonValue& v, std::string& out) {
  At at(*this, "name");
  if (!v.isString() || v.string().empty()) {
    error("expected a non-empty name, found " + describe(v));
    return;
  }
  const std::string_view name = v.string();
  if (name.find('/') != std::string_view::npos) error("a name cannot contain '/': references use it between names");
  else out.assign(name);
}

void FileChecker::readOwnKeys(const JsonValue& v, ObjectSpec& o) {
  const ProjectSettings& project = cache_.files().settings();
  if (const JsonValue* name = v.find("name")) readName(*name, o.name);
  else error("an object needs a \"name\"");
  if (const JsonValue* tag = v.find("tag")) {
    At at(*this, "tag");
    std::string text;
    // readString reports a value that is not a string; the tests below ask for a string again so
    // that such a value does not get a second error about its tag.
    codec::readString(toJson(*tag), text, *this);
    if (tag->isString() && !project.hasTag(text)) error("the tag " + text + " is not declared in project.json");
    else if (tag->isString()) o.tag = std::move(text);
  }
  if (const JsonValue* l = v.find("layer")) {
    At at(*this, "layer");
    // A whole number too large for 64 signed bits wraps negative and is refused, as Json reads it.
    const bool whole = l->kind() == JsonValue::Kind::Integer || l->kind() == JsonValue::Kind::Unsigned;
    const int64_t index = l->kind() == JsonValue::Kind::Integer ? l->integer() : int64_t(l->unsignedInteger());
    // 31 is the last index taken. 32 fails here, is no string either, and ends in the error below.
    if (whole && index >= 0 && index < 32) o.layer = int(index);
    else if (l->isString() && project.layerIndex(l->string()) >= 0) o.layer = project.layerIndex(l->string());
    else error("expected a layer name declared in project.json or an index from 0 to 31, found " + describe(*l));
  }
  if (const JsonValue* active = v.find("active")) {
    At at(*this, "active");
    codec::readBool(toJson(*active), o.active, *this);
  }
  if (const JsonValue* transform = v.find("transform")) readTransform(*transform, o);
}

ObjectSpec FileChecker::readInstance(const JsonValue& v) {
  ObjectSpec o;
  o.place = placeParts();
  onlyKeys(v, {"template", "name", "active", "transform"});
  std::optional<std::string> path;
  {
    At at(*this, "template");
    // Wraps the bare path as {"template": path}, so it goes through the same checks as a reference
    // in a field. A null path fails them here, as an instance cannot do without a template.
    path = fileRefPath(Json{{"template", toJson(*v.find("template"))}}, "template", "a template path \"templates/name.json\"",
                       {"templates/", "resources/"}, *this);
  }
  if (!path || path->empty()) {
    if (path) error("a template instance needs a template path");
    return o;
  }
  AssetCache::Template t;
  // An instance of the file's own template would contain itself without end, so it is refused
  // without asking the cache. A field that merely names its own template is allowed, see
  // objectTemplate.
  if (*path == selfPath_) t.cycle = true;
  else t = cache_.objectTemplate(*path, nesting_ + 1);
  // Tested before the value, because a template still being checked has a value but no root to
  // copy from.
  if (t.cycle) {
    error("the template " + *path + " contains an instance of itself");
    return o;
  }
  if (!t.value || !t.value->ready()) {
    error("the template " + *path + " is refused");
    errors.insert(errors.end(), t.errors.begin(), t.errors.end());
    return o;
  }
  // The template's values are copied first and the instance's keys are read over them, so the
  // order matters. Components and children are not copied: the effective accessors reach them
  // through instanceOf.
  const ObjectSpec& root = *t.value->root_;
  o.name = root.name;
  o.tag = root.tag;
  o.layer = root.layer;
  o.active = root.active;
  o.position = root.position;
  o.rotation = root.rotation;
  o.scale = root.scale;
  o.instanceOf = t.value;
  if (const JsonValue* name = v.find("name")) readName(*name, o.name);
  if (const JsonValue* active = v.find("active")) {
    At at(*this, "active");
    codec::readBool(toJson(*active), o.active, *this);
  }
  // Keys left out keep the template's values: a transform with just a position still has the
  // template's rotation and scale.
  if (const JsonValue* transform = v.find("transform")) readTransform(*transform, o);
  return o;
}

void FileChecker::readTransform(const JsonValue& v, ObjectSpec& o) {
  At at(*this, "transform");
  if (!v.isObject()) {
    error("expected a transform {\"position\", \"rotation\", \"scale\"}, found " + describe(v));
    return;
  }
  onlyKeys(v, {"position", "rotation", "scale"});
  if (const JsonValue* position = v.find("position")) {
    At p(*this, "position");
    if (!threeFloats(*position, o.position)) codec::readVec3(toJson(*position), o.position, *this);
  }
  if (const JsonValue* rotation = v.find("rotation")) {
    At r(*this, "rotation");
    // Three numbers are Euler angles in degrees; any other form is left to readQuat.
    Vec3 degrees;
    if (threeFloats(*rotation, degrees)) o.rotation = Quat::fromEuler(degrees);
    else codec::readQuat(toJson(*rotation), o.rotation, *this);
  }
  if (const JsonValue* scale = v.find("scale")) {
    At s(*this, "scale");
    if (!threeFloats(*scale, o.scale)) codec::readVec3(toJson(*scale), o.scale, *this);
  }
}

void FileChecker::readComponents(const JsonValue& v, ObjectSpec& o) {
  At at(*this, "components");
  if (!v.isArray()) {
    error("expected a list of components, found " + describe(v));
    return;
  }
  o.components.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    At item(*this, i);
    ComponentSpec c = readComponent(v[i]);
    // The index as written is kept because refused entries are dropped: if entry 0 is refused, the
    // next one is stored first but still reports its place as components[1].
    c.index = uint32_t(i);
    if (c.type) o.components.push_back(std::move(c));
  }
}

// A null type in the result means the component was refused, and readComponents drops it.
ComponentSpec FileChecker::readComponent(const JsonValue& v) {
  ComponentSpec c;
  if (!v.isObject()) {
    error("expected a component {\"type\": ..., \"fields\": {...}}, found " + describe(v));
    return c;
  }
  onlyKeys(v, {"type", "enabled", "fields"});
  // Read before the type, so a wrong flag is reported even when the type is refused.
  if (const JsonValue* enabled = v.find("enabled")) {
    At at(*this, "enabled");
    codec::readBool(toJson(*enabled), c.enabled, *this);
  }
  {
    At at(*this, "type");
    const JsonValue* typeName = v.find("type");
    if (!typeName || !typeName->isString()) {
      error("expected the component's type name, found " + (typeName ? describe(*typeName) : "nothing"));
      return c;
    }
    const std::string_view name = typeName->string();
    const TypeDesc* type = cache_.registry().find(name);
    if (!type) error("unknown component type " + std::string(name));
    else if (!type->component) error(std::string(name) + " is a data type, not a component");
    else if (!type->component->create) error(std::string(name) + " cannot be made from a file (it is abstract or needs arguments)");
    else c.type = type;
  }
  // Without a type there is nothing to look the field names up in, so they are skipped.
  if (const JsonValue* fields = v.find("fields"); c.type && fields) readFields(*fields, c);
  return c;
}

void FileChecker::readFields(const JsonValue& v, ComponentSpec& c) {
  At at(*this, "fields");
  if (!v.isObject()) {
    error("expected an object of field values, found " + describe(v));
    return;
  }
  c.fields.reserve(v.size());
  // A field is looked for before a hook, so it wins a name that both have. Values are just stored
  // here; checkObject checks them once references can resolve.
  for (const JsonMember& m : v.members()) {
    At item(*this, std::string(m.key));
    // Only a field's value is kept as Json: the codecs read it when the component is made.
    if (const FieldDesc* f = c.type->findField(m.key)) c.fields.push_back({f, toJson(m.value)});
    else if (const HookDesc* h = c.type->findHook(m.key)) c.hooks.push_back(readHook(*h, m.value));
    else error("unknown field or hook of " + c.type->name + "; " + fieldsAndHooksOf(*c.type));
  }
}

// Reads the form of the listeners alone: whether the target, component and operation exist is left
// to checkListener. A malformed listener is reported and left out, and the rest are still read.
HookSpec FileChecker::readHook(const HookDesc& hook, const JsonValue& v) {
  HookSpec h;
  h.hook = &hook;
  h.place = placeParts();
  if (!v.isArray()) {
    error("expected a list of listeners [{\"target\": {\"ref\": ...}, \"op\": ...}], found " + describe(v));
    return h;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    At item(*this, i);
    const JsonValue& l = v[i];
    if (!l.isObject()) {
      error("expected a listener {\"target\": {\"ref\": ...}, \"op\": ...}, found " + describe(l));
      continue;
    }
    onlyKeys(l, {"target", "component", "op", "arg"});
    ListenerSpec form;
    form.place = placeParts();
    // Failures are gathered instead of leaving at the first, so one listener can report a missing
    // target, a bad component and a missing operation together.
    bool ok = true;
    if (const JsonValue* target = l.find("target")) {
      form.target = toJson(*target);
    } else {
      error("a listener needs a \"target\"");
      ok = false;
    }
    if (const JsonValue* component = l.find("component")) {
      At at(*this, "component");
      ok = component->isString() && ok;
      codec::readString(toJson(*component), form.component, *this);
    }
    {
      At at(*this, "op");
      const JsonValue* op = l.find("op");
      if (!op || !op->isString() || op->string().empty()) {
        error("expected the name of an operation, found " + (op ? describe(*op) : "nothing"));
        ok = false;
      } else {
        form.operation = op->string();
      }
    }
    if (const JsonValue* arg = l.find("arg")) {
      form.rawArgument = toJson(*arg);
      // Kept apart from the value, because an authored null is an object argument and not a
      // missing one.
      form.authoredArgument = true;
    }
    if (ok) h.listeners.push_back(std::move(form));
  }
  return h;
}

// ---- values and references, with the whole tree known ----

// An instance's objects belong to its template's file, so the numbering stops at the instance.
void FileChecker::number(ObjectSpec& o) {
  // The order doubles as the index in own_. A root gets 0, its first child 1, that child's child 2
  // and the root's second child 3.
  o.order = uint32_t(own_.size());
  own_.push_back(&o);
  for (auto& child : o.children) number(child);
}

void FileChecker::checkObject(ObjectSpec& o) {
  if (o.instanceOf) return;  // checked with its template
  for (auto& c : o.components) {
    for (auto& f : c.fields) {
      // Field values carry no place of their own, so it is rebuilt for each one before its check
      // can report anything.
      setFieldPlace(o, c, f, *this);
      // The value is passed where it lies in the tree, with this checker as the context, since
      // links_ keeps the address of a reference that resolves.
      if (f.field->check) f.field->check(f.value, *this);
    }
    for (auto& h : c.hooks)
      for (auto& l : h.listeners) {
        // A listener's place was saved when it was read, as its index in the file cannot be told
        // from the list once malformed ones are left out.
        setPlaceParts(l.place);
        checkListener(l, *h.hook);
      }
  }
  checkChildren(o.children);
}

void FileChecker::checkChildren(std::vector<ObjectSpec>& children) {
  for (size_t i = 0; i < children.size(); ++i) {
    if (i + 1 < children.size()) prefetchRefs(children[i + 1]);
    checkObject(children[i]);
  }
}

// The references of the next object to check, found by their form alone ({"ref": "Path"} in a field
// value, a listener's target), are hinted to the index while this one is checked.
void FileChecker::prefetchRefs(const ObjectSpec& o) {
  if (o.instanceOf || !refs_) return;
  int budget = 8;  // a few hints suffice: a large object takes long enough to check on its own
  // The lambda takes itself as a parameter in order to recurse. It reports nothing: a wrong
  // reference is found when the object itself is checked.
  auto hint = [&](const Json& v, auto& self, int depth) -> void {
    // The value itself is depth 0, so references are found up to three lists or objects down.
    if (budget <= 0 || depth > 3) return;
    if (v.is_object()) {
      // A reference has exactly one key. An object with one other key, or whose "ref" is not a
      // string, is searched like any other.
      if (v.size() == 1) {
        auto ref = v.find("ref");
        if (ref != v.end() && ref->is_string()) {
          --budget;
          refs_->prefetch(ref->get_ref<const std::string&>());
          return;
        }
      }
      for (auto& item : v) self(item, self, depth + 1);
    } else if (v.is_array()) {
      for (auto& item : v) self(item, self, depth + 1);
    }
  };
  for (auto& c : o.components) {
    for (auto& f : c.fields) hint(f.value, hint, 0);
    for (auto& h : c.hooks)
      for (auto& l : h.listeners) hint(l.target, hint, 0);
  }
}

// Returns null for a null, malformed or unresolved reference. Just the permitted null passes
// without an error, so a caller that gets null has nothing left to report.
const ObjectSpec* FileChecker::target(const Json& ref, bool allowNull) {
  if (ref.is_null()) {
    if (!allowNull) error("expected a reference {\"ref\": \"Path/To/Object\"}, found null");
    return nullptr;
  }
  if (!ref.is_object() || ref.size() != 1 || !ref.contains("ref") || !ref["ref"].is_string()) {
    error("expected a reference {\"ref\": \"Path/To/Object\"} or null, found " + codec::describeValue(ref));
    return nullptr;
  }
  // Outside a tree's check nothing is in reach, as in an empty file.
  if (!refs_) refs_.emplace(std::vector<const ObjectSpec*>{}, nullptr, childrenOf, nameOf);
  std::string why;
  const ObjectSpec* found = refs_->resolve(ref["ref"].get_ref<const std::string&>(), why);
  // The identity test is needed beside the range test: an object inside an instance carries an
  // order from its template's file, so its 1 must not pass for this file's object 1. Such a target
  // resolves but is not recorded.
  if (!found) error(why);
  else if (keepRefs_ && found->order < own_.size() && own_[found->order] == found)
    links_.objects.push_back({&ref, found->order});
  return found;
}

// The callback is dropped: checking makes no scene objects, so resolving the reference is the
// whole work. Null is a valid value here.
void FileChecker::deferObject(const Json& ref, std::function<void(SceneObject*)>) { target(ref, true); }

void FileChecker::deferComponent(const Json& ref, const ComponentType& type, std::function<void(Component*)>) {
  const ObjectSpec* o = target(ref, true);
  if (!o) return;
  // One component of the required type is enough. For an instance the template's components are
  // searched.
  for (auto& c : o->effectiveComponents())
    if (isA(c.type->component, type)) return;
  error("the object " + refText(ref) + " has no component " + type.name);
}

// A hook inside a record or a list is checked where its field is, with the tree known, by the
// rules of a component's own hooks.
void FileChecker::deferListeners(const Json& listeners, ArgKind passes, EventHookBase&) {
  // A temporary hook lets readHook and checkListener serve here too; its name is the place, which
  // is what the messages then show.
  HookDesc hook;
  hook.name = place();
  hook.arg = passes;
  const JsonDocument copy = documentOf(listeners);
  HookSpec form = readHook(hook, copy.root());
  const bool keep = keepRefs_;
  // The listeners read here are local and end with this call, so addresses of their Json must not
  // enter links_. The former setting is put back afterwards because this can run in the middle of
  // a tree's check.
  keepRefs_ = false;
  for (auto& l : form.listeners) {
    setPlaceParts(l.place);
    checkListener(l, hook);
  }
  keepRefs_ = keep;
  // Checking the listeners moved the place, so the field's own is restored for whatever is
  // reported next.
  setPlaceParts(form.place);
}

std::shared_ptr<void> FileChecker::dataAsset(const Json& ref, std::type_index type) {
  std::string path;
  auto asset = linkDataAsset(ref, type, cache_, nesting_, *this, &path);
  // Null and refused references add no entry, so the links hold loaded assets alone.
  if (asset) links_.data[path] = asset;
  return asset;
}

std::shared_ptr<ObjectTemplate> FileChecker::objectTemplate(const Json& ref) {
  bool self = false;
  std::string path;
  auto t = linkTemplate(ref, cache_, nesting_, *this, selfPath_, &self, &path);
  // A null entry marks the template itself. Storing its pointer would make the template own itself
  // through its links, and it would never be freed.
  if (self) links_.templates[path] = nullptr;
  else if (t) links_.templates[path] = t;
  return t;
}

// Finds the target, then the operation, then fits the argument, leaving at the first step that
// fails. hasArgument becomes true only when an authored argument was converted without an error.
void FileChecker::checkListener(ListenerSpec& l, const HookDesc& hook) {
  const ObjectSpec* o;
  {
    At at(*this, "target");
    o = target(l.target, false);
  }
  if (!o) return;
  // From here on the reference has resolved, so its text is there for the messages.
  const std::string where = refText(l.target);
  ArgKind kind = ArgKind::Bool;  // the object's own SetActive
  if (!listener::callsSetActive(l.component, l.operation)) {
    auto typeOf = [](const ComponentSpec& c) -> const ComponentType* { return c.type->component; };
    const listener::Found found =
        listener::findOperation(o->effectiveComponents(), typeOf, l.component, l.operation, preferredKind(l, hook));
    const Operation* op = found.op;
    // Tested before the operation, so a wrong component is reported as such and not as a missing
    // operation.
    if (!found.componentFound) {
      At at(*this, "component");
      error("the object " + where + " has no component " + l.component);
      return;
    }
    if (!op) {
      At at(*this, "op");
      error("no operation " + l.operation + " on " + where + (l.component.empty() ? "" : " (" + l.component + ")") +
            "; its operations are: " + operationsOf(*o));
      return;
    }
    kind = op->arg;
  }
  // Whatever the hook passes is no error for an operation without an argument; only an authored
  // one is.
  if (kind == ArgKind::None) {
    if (l.authoredArgument) {
      At at(*this, "arg");
      error("the operation " + l.operation + " takes no argument");
    }
    return;
  }
  // With nothing authored, the operation depends on the value the hook passes, and argumentUse
  // decides whether that kind will do.
  if (!l.authoredArgument) {
    if (listener::argumentUse(kind, hook.arg) == listener::ArgumentUse::Refused)
      error("the operation " + l.operation + " needs " + std::string(argKindName(kind)) + ": give it an \"arg\" (the hook " +
            hook.name + " passes " + std::string(argKindName(hook.arg)) + ")");
    return;
  }
  At at(*this, "arg");
  // The codecs report through the error list, so an unchanged count after the switch is the sign
  // that the argument was read.
  const size_t before = errors.size();
  const Json& raw = l.rawArgument;
  switch (kind) {
    case ArgKind::Bool: {
      bool b = false;
      codec::readBool(raw, b, *this);
      l.argument = b;
      break;
    }
    case ArgKind::Int: {
      int32_t i = 0;
      codec::readInt(raw, i, *this);
      l.argument = i;
      break;
    }
    case ArgKind::Float: {
      float f = 0;
      codec::readFloat(raw, f, *this);
      l.argument = f;
      break;
    }
    case ArgKind::String: {
      std::string s;
      codec::readString(raw, s, *this);
      l.argument = s;
      break;
    }
    case ArgKind::Object:
      // Resolved as the builder will meet it, in objectArgument.
      l.objectArgument = raw;
      // The address of this copy goes into links_, so rawArgument must not be resolved in its
      // place. An authored null is allowed, unlike for the target.
      target(l.objectArgument, true);
      // Holds the object alternative with no object in it, since none exist while a file is being
      // checked.
      l.argument = static_cast<SceneObject*>(nullptr);
      l.argumentIsObject = true;
      break;
    case ArgKind::None: break;
  }
  l.hasArgument = errors.size() == before;
}

}  // namespace qv
