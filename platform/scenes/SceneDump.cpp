// The loaded object trees as JSON, for the runner's --dump-scene and for comparing two runs: stable
// order (scenes as loaded, objects and components as they stand), numbers rounded to six
// significant digits (and to zero below 1e-6) so float noise below that does not show.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/scenes/SceneManagerImpl.h"

namespace qv {
namespace {

double round6(double d) {
  if (!std::isfinite(d)) return d;
  // Float noise around zero (an angle of 1e-8 degrees) reads as zero.
  if (std::fabs(d) < 1e-6) return 0.0;
  // The longest "%.6g" output, such as -1.23457e-308, is 13 characters, so 32 bytes never cut a
  // number short.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", d);
  double r = std::strtod(buf, nullptr);
  return r == 0 ? 0.0 : r;  // no "-0"
}

// Works in place and descends through arrays and objects. Integers are left exact, so layers and
// build indexes above six digits keep every digit.
void roundNumbers(Json& j) {
  if (j.is_number_float()) j = round6(j.get<double>());
  else if (j.is_structured())
    for (auto& e : j) roundNumbers(e);
}

Json vec3(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Turns the references met while fields, reports and listeners are written into JSON. It serves
// one scene, because objectRef names a target's scene only when it differs from that one, and it
// borrows the cache and the live set, which must outlive it.
class DumpWriter : public WriteContext {
 public:
  DumpWriter(const AssetCache& cache, const Scene& scene, const std::unordered_set<const SceneObject*>& live)
      : cache_(cache), scene_(scene), live_(live) {}

  Json objectRef(const SceneObject* o) override {
    if (!o) return nullptr;
    // The pointer is looked up by address before anything reads through it: an object missing from
    // the live set may already be freed, so path() and scene() must wait until after this test.
    if (!live_.count(o)) return Json{{"ref", nullptr}, {"gone", true}};
    Json j{{"ref", o->path()}};
    if (&o->scene() != &scene_) j["scene"] = o->scene().name();
    return j;
  }
  Json dataRef(const void* asset) override {
    if (!asset) return nullptr;
    std::string path = cache_.pathOf(asset);
    return Json{{"asset", path.empty() ? "(made in code)" : path}};
  }
  Json templateRef(const ObjectTemplate* t) override {
    if (!t) return nullptr;
    return Json{{"template", t->path()}};
  }

 private:
  const AssetCache& cache_;
  const Scene& scene_;
  const std::unordered_set<const SceneObject*>& live_;
};

// For an object argument the variant only tells the kind; the object itself is taken from
// argumentObject. Other values are written as they are, and an empty variant becomes null.
Json argument(const AuthoredListener& l, DumpWriter& w) {
  return std::visit(
      [&](auto&& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<V, SceneObject*>) return w.objectRef(l.argumentObject.get());
        else return v;
      },
      l.argument);
}

Json hooksOf(const TypeDesc& type, Component& c, DumpWriter& w) {
  Json hooks = Json::object();
  for (const HookDesc* h : type.allHooks()) {
    // A hook with an owner is located through that owner's view of the component, one without
    // through the component's own type. Fields and reports below follow the same rule.
    EventHookBase& hook = h->get(h->owner ? h->owner->fieldsOf(c) : type.fieldsOf(c));
    // Hooks without authored listeners are left out, so an empty result lets componentOf drop the
    // "hooks" key.
    if (hook.authoredCount() == 0) continue;
    Json list = Json::array();
    for (auto& l : hook.authored()) {
      Json e{{"target", w.objectRef(l.target.get())}};
      if (!l.component.empty()) e["component"] = l.component;
      e["op"] = l.operation;
      if (l.hasArgument) e["arg"] = argument(l, w);
      list.push_back(std::move(e));
    }
    hooks[h->name] = std::move(list);
  }
  return hooks;
}

Json componentOf(Component& c, DumpWriter& w) {
  Json j{{"type", c.type().name}, {"enabled", c.enabled()}};
  const auto* type = static_cast<const TypeDesc*>(c.type().schema);
  // A component type without a schema still shows its name and enabled flag, but has nothing to
  // list its fields from.
  if (!type) return j;
  Json fields = Json::object();
  for (const FieldDesc* f : type->allFields()) fields[f->name] = f->write(f->owner ? f->owner->fieldsOf(c) : type->fieldsOf(c), w);
  j["fields"] = std::move(fields);
  Json state = Json::object();
  for (const ReportDesc* r : type->allReports()) state[r->name] = r->write(r->owner ? r->owner->fieldsOf(c) : type->fieldsOf(c), w);
  if (!state.empty()) j["state"] = std::move(state);
  Json hooks = hooksOf(*type, c, w);
  if (!hooks.empty()) j["hooks"] = std::move(hooks);
  return j;
}

// Recurses depth first through the children. An object waiting for destruction is skipped with its
// whole subtree.
Json objectOf(SceneObject& o, DumpWriter& w) {
  const Transform& t = o.transform();
  Json j{{"name", o.name()},
         {"tag", o.tag()},
         {"layer", o.layer()},
         {"activeSelf", o.activeSelf()},
         {"activeInHierarchy", o.activeInHierarchy()},
         {"local", {{"position", vec3(t.localPosition())}, {"rotation", vec3(t.localEuler())}, {"scale", vec3(t.localScale())}}},
         {"world", {{"position", vec3(t.position())}, {"rotation", vec3(t.euler())}, {"scale", vec3(t.lossyScale())}}}};
  Json components = Json::array();
  for (auto& c : o.components())
    if (!c->destroyed()) components.push_back(componentOf(*c, w));
  j["components"] = std::move(components);
  Json children = Json::array();
  for (Transform* child : t.children())
    if (!child->object().destroyPending()) children.push_back(objectOf(child->object(), w));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

// The live set is gathered once from all scenes, so a reference into another scene is not mistaken
// for a gone object.
Json SceneManager::dumpScenes() const {
  Runtime& rt = impl_->runtime;
  std::unordered_set<const SceneObject*> live;
  for (SceneObject* o : rt.allObjects()) live.insert(o);
  Json scenes = Json::array();
  for (Scene* s : rt.scenes()) {
    DumpWriter w(*impl_->cache, *s, live);
    Json objects = Json::array();
    for (SceneObject* r : s->roots())
      if (!r->destroyPending()) objects.push_back(objectOf(*r, w));
    scenes.push_back({{"name", s->name()},
                      {"buildIndex", s->buildIndex()},
                      {"active", rt.activeScene() == s},
                      {"persistent", s->persistent()},
                      {"objects", std::move(objects)}});
  }
  Json out{{"scenes", std::move(scenes)}};
  // One pass over the finished tree also rounds the numbers that field and report writers produced
  // themselves.
  roundNumbers(out);
  return out;
}

}  // namespace qv
