#pragma once
// The checked form of a scene or template file: everything needed to create its objects, with
// every value already known to be readable and every reference known to resolve. Files are read
// into this on any thread; only creating objects from it needs the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scenes/SceneApi.h"

namespace qv {

using Place = std::vector<std::string>;

// A reference the checker resolved to one of the file's own objects: the Json that names it (in the
// checked form) and the object's place in file order, depth first, which is the order the builder
// makes them in.
struct CheckedRef {
  const Json* ref = nullptr;
  uint32_t target = 0;
};

// The data assets, templates and objects that a file's fields name, found while checking it;
// objects made from the file take them from here rather than from a cache or a second walk of names.
struct FileLinks {
  std::map<std::string, std::shared_ptr<void>> data;
  std::map<std::string, std::shared_ptr<ObjectTemplate>> templates;  // null: the template itself
  std::vector<CheckedRef> objects;  // in the order the checker met them
};

struct ListenerSpec {
  Place place;
  Json target;             // {"ref": "Path"}
  std::string component;   // type name, or "" for the first component with the operation
  std::string operation;
  Json rawArgument;        // as authored; converted once the target's operation is known
  bool authoredArgument = false;
  Arg argument;            // the converted fixed argument (not for object arguments)
  bool hasArgument = false;
  Json objectArgument;     // {"ref": ...} or null, when the operation takes an object
  bool argumentIsObject = false;
};

struct HookSpec {
  const HookDesc* hook = nullptr;
  Place place;
  std::vector<ListenerSpec> listeners;
};

// Its place is its component's place, "fields" and the field's name: a large file holds millions of
// these, so the place is not kept with each one.
struct FieldValue {
  const FieldDesc* field = nullptr;
  Json value;
};

// Its place is its object's place, "components" and its index as written (kept rather than the
// whole place, which would be one more list for every component of a large file).
struct ComponentSpec {
  const TypeDesc* type = nullptr;
  bool enabled = true;
  uint32_t index = 0;
  std::vector<FieldValue> fields;
  std::vector<HookSpec> hooks;
};

struct ObjectSpec {
  std::string name;
  uint32_t order = 0;  // among the objects of its own file, depth first
  Place place;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
  // A template instance: components and children come from the template's root; name, active flag
  // and transform above already hold the instance's overrides.
  std::shared_ptr<const ObjectTemplate> instanceOf;

  const std::vector<ComponentSpec>& effectiveComponents() const {
    return instanceOf ? instanceOf->root_->components : components;
  }
  const std::vector<ObjectSpec>& effectiveChildren() const { return instanceOf ? instanceOf->root_->children : children; }
};

// Makes `ctx`'s place the component's of `o`: "objects[2].components[0]".
inline void setComponentPlace(const ObjectSpec& o, const ComponentSpec& c, ReadContext& ctx) {
  ctx.setPlaceParts(o.place);
  ctx.enter("components");
  ctx.enter(size_t(c.index));
}

// Makes `ctx`'s place the field's: "objects[2].components[0].fields.speed".
inline void setFieldPlace(const ObjectSpec& o, const ComponentSpec& c, const FieldValue& f, ReadContext& ctx) {
  setComponentPlace(o, c, ctx);
  ctx.enter("fields");
  ctx.enter(f.field->name);
}

// A checked scene file.
struct ParsedScene {
  std::string name;
  std::string path;  // "scenes/<name>.json"
  int buildIndex = -1;
  std::vector<ObjectSpec> roots;
  size_t objectCount = 0;  // what building it makes directly: every object but an instance's own
  FileLinks links;
};

}  // namespace qv
