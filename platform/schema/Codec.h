#pragma once
// How one field type is read from and written to scene-file JSON. Each
// supported type has a Codec specialisation; an unsupported field type does
// not compile. Readers report problems to the ReadContext, which knows the
// file and the place in it.
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace qv {

using Json = nlohmann::ordered_json;
class SceneObject;
class Transform;
class Component;
struct ComponentType;
class ObjectTemplate;
class EventHookBase;

// Collects errors with their place ("scenes/level1.json: objects[2].components[0].fields.speed: expected a
// number") and defers references until every object of the file exists. Readers say where they are with
// enter()/leave() (or a ReadContext::At), so a message names the field or list element it is about.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual void error(const std::string& message) = 0;
  // Resolves an authored object reference later; `assign` receives null for an explicit null.
  virtual void deferObject(const Json& ref, std::function<void(SceneObject*)> assign) = 0;
  // A component reference: the target object must hold a component of `type` (or of a type registered
  // as derived from it). The default resolves the object and then looks the component up on it.
  virtual void deferComponent(const Json& ref, const ComponentType& type, std::function<void(Component*)> assign);
  // A data asset by path (shared), a template by path.
  virtual std::shared_ptr<void> dataAsset(const Json& ref, std::type_index type) = 0;
  virtual std::shared_ptr<ObjectTemplate> objectTemplate(const Json& ref) = 0;
  // An event hook held in a record or a list (a hook of a component is read by the scene reader
  // itself): `listeners` is its authored list, `passes` the kind of value the hook raises. Only
  // the scene readers know objects and operations, so elsewhere a hook is an error.
  virtual void deferListeners(const Json& listeners, ArgKind passes, EventHookBase& hook);

  void enter(std::string key) { place_.push_back(std::move(key)); }
  // "[index]", made in place: checking a large file enters millions of them.
  void enter(size_t index) {
    char text[24] = {'['};
    char* end = std::to_chars(text + 1, text + sizeof(text) - 1, index).ptr;
    *end++ = ']';
    place_.emplace_back(text, end);
  }
  void leave() {
    if (!place_.empty()) place_.pop_back();
  }
  // "objects[2].components[0].fields.speed"; "" at the top of the file.
  std::string place() const;
  const std::vector<std::string>& placeParts() const { return place_; }
  // Assigning into the held list reuses its room, so moving from place to place allocates nothing.
  void setPlaceParts(const std::vector<std::string>& parts) { place_ = parts; }
  void setPlaceParts(std::vector<std::string>&& parts) { place_ = std::move(parts); }

  // Enters a key or index for the lifetime of the guard.
  class At {
   public:
    At(ReadContext& c, std::string key) : c_(c) { c_.enter(std::move(key)); }
    At(ReadContext& c, size_t index) : c_(c) { c_.enter(index); }
    ~At() { c_.leave(); }
    At(const At&) = delete;
    At& operator=(const At&) = delete;

   private:
    ReadContext& c_;
  };

 private:
  std::vector<std::string> place_;
};

class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual Json objectRef(const SceneObject* object) = 0;
  virtual Json dataRef(const void* asset) = 0;
  virtual Json templateRef(const ObjectTemplate* t) = 0;
};

// Names of an enumeration's values, set by Registry::enumeration.
template <class E>
struct EnumNames {
  static std::string& typeName() {
    static std::string n;
    return n;
  }
  static std::vector<std::pair<std::string, int>>& values() {
    static std::vector<std::pair<std::string, int>> v;
    return v;
  }
  static void set(std::string name, std::vector<std::pair<std::string, int>> v) {
    typeName() = std::move(name);
    values() = std::move(v);
  }
};

template <class M, class = void>
struct Codec;  // not defined: the field type is not supported

namespace codec {
void readBool(const Json& v, bool& out, ReadContext& ctx);
void readInt(const Json& v, int32_t& out, ReadContext& ctx);
void readInt64(const Json& v, int64_t& out, ReadContext& ctx);
void readFloat(const Json& v, float& out, ReadContext& ctx);
void readDouble(const Json& v, double& out, ReadContext& ctx);
void readString(const Json& v, std::string& out, ReadContext& ctx);
void readVec2(const Json& v, Vec2& out, ReadContext& ctx);
void readVec3(const Json& v, Vec3& out, ReadContext& ctx);
void readQuat(const Json& v, Quat& out, ReadContext& ctx);  // Euler degrees [x, y, z]
void readColor(const Json& v, Color& out, ReadContext& ctx);
void readEnum(const Json& v, int& out, const std::string& typeName,
              const std::vector<std::pair<std::string, int>>& values, ReadContext& ctx);
Json writeEnum(int value, const std::vector<std::pair<std::string, int>>& values);
// Finds the component of `type` on `object` (or logs into ctx when missing).
Component* componentOn(SceneObject* object, const ComponentType& type, ReadContext* ctx);
Transform* transformOf(SceneObject* object);
SceneObject* objectOf(Component* c);
SceneObject* objectOf(Transform* t);
// Reads a described record by value; see Registry::record.
void readRecord(const Json& v, void* out, std::type_index type, ReadContext& ctx);
Json writeRecord(const void* in, std::type_index type, WriteContext& ctx);
// "the number 2.5", "a list of 3", "null": what a message says was found instead.
std::string describeValue(const Json& v);
}  // namespace codec

template <> struct Codec<bool> {
  static std::string typeName() { return "boolean"; }
  static void read(const Json& v, bool& o, ReadContext& c) { codec::readBool(v, o, c); }
  static Json write(const bool& v, WriteContext&) { return v; }
};
template <> struct Codec<int32_t> {
  static std::string typeName() { return "integer"; }
  static void read(const Json& v, int32_t& o, ReadContext& c) { codec::readInt(v, o, c); }
  static Json write(const int32_t& v, WriteContext&) { return v; }
};
template <> struct Codec<int64_t> {
  static std::string typeName() { return "integer"; }
  static void read(const Json& v, int64_t& o, ReadContext& c) { codec::readInt64(v, o, c); }
  static Json write(const int64_t& v, WriteContext&) { return v; }
};
template <> struct Codec<float> {
  static std::string typeName() { return "number"; }
  static void read(const Json& v, float& o, ReadContext& c) { codec::readFloat(v, o, c); }
  static Json write(const float& v, WriteContext&) { return v; }
};
template <> struct Codec<double> {
  static std::string typeName() { return "number"; }
  static void read(const Json& v, double& o, ReadContext& c) { codec::readDouble(v, o, c); }
  static Json write(const double& v, WriteContext&) { return v; }
};
template <> struct Codec<std::string> {
  static std::string typeName() { return "string"; }
  static void read(const Json& v, std::string& o, ReadContext& c) { codec::readString(v, o, c); }
  static Json write(const std::string& v, WriteContext&) { return v; }
};
template <> struct Codec<Vec2> {
  static std::string typeName() { return "vector [x, y]"; }
  static void read(const Json& v, Vec2& o, ReadContext& c) { codec::readVec2(v, o, c); }
  static Json write(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};
template <> struct Codec<Vec3> {
  static std::string typeName() { return "vector [x, y, z]"; }
  static void read(const Json& v, Vec3& o, ReadContext& c) { codec::readVec3(v, o, c); }
  static Json write(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <> struct Codec<Quat> {
  static std::string typeName() { return "rotation [x, y, z] in degrees"; }
  static void read(const Json& v, Quat& o, ReadContext& c) { codec::readQuat(v, o, c); }
  static Json write(const Quat& v, WriteContext&) {
    Vec3 e = v.euler();
    return Json::array({e.x, e.y, e.z});
  }
};
template <> struct Codec<Color> {
  static std::string typeName() { return "colour [r, g, b, a] or \"#rrggbb[aa]\""; }
  static void read(const Json& v, Color& o, ReadContext& c) { codec::readColor(v, o, c); }
  static Json write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string typeName() { return EnumNames<E>::typeName().empty() ? "enumeration" : EnumNames<E>::typeName(); }
  static void read(const Json& v, E& o, ReadContext& c) {
    int i = int(o);
    codec::readEnum(v, i, typeName(), EnumNames<E>::values(), c);
    o = E(i);
  }
  static Json write(const E& v, WriteContext&) { return codec::writeEnum(int(v), EnumNames<E>::values()); }
};

// References: {"ref": "Path/To/Object"} (see docs/scene-format.md), or null.
template <> struct Codec<Ref<SceneObject>> {
  static std::string typeName() { return "reference to an object"; }
  static void read(const Json& v, Ref<SceneObject>& o, ReadContext& c) {
    c.deferObject(v, [&o](SceneObject* obj) { o = obj; });
  }
  static Json write(const Ref<SceneObject>& v, WriteContext& c) { return c.objectRef(v.get()); }
};
template <> struct Codec<Ref<Transform>> {
  static std::string typeName() { return "reference to a transform"; }
  static void read(const Json& v, Ref<Transform>& o, ReadContext& c) {
    c.deferObject(v, [&o](SceneObject* obj) { o = codec::transformOf(obj); });
  }
  static Json write(const Ref<Transform>& v, WriteContext& c) { return c.objectRef(v ? codec::objectOf(v.get()) : nullptr); }
};
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  // Called when a field is described, on the main thread: that is where T's component type is made,
  // so a file checked on a loading thread only ever reads it.
  static std::string typeName();
  static void read(const Json& v, Ref<T>& o, ReadContext& c);
  static Json write(const Ref<T>& v, WriteContext& c) { return c.objectRef(v ? codec::objectOf(v.get()) : nullptr); }
};

// Data assets: {"asset": "data/name.json"}, shared by every reader.
template <class T>
struct Codec<std::shared_ptr<T>> {
  static std::string typeName() { return "data asset"; }
  static void read(const Json& v, std::shared_ptr<T>& o, ReadContext& c) {
    o = std::static_pointer_cast<T>(c.dataAsset(v, std::type_index(typeid(T))));
  }
  static Json write(const std::shared_ptr<T>& v, WriteContext& c) { return c.dataRef(v.get()); }
};
template <> struct Codec<std::shared_ptr<ObjectTemplate>> {
  static std::string typeName() { return "object template"; }
  static void read(const Json& v, std::shared_ptr<ObjectTemplate>& o, ReadContext& c) { o = c.objectTemplate(v); }
  static Json write(const std::shared_ptr<ObjectTemplate>& v, WriteContext& c) { return c.templateRef(v.get()); }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::string typeName() { return "list of " + Codec<T>::typeName(); }
  static void read(const Json& v, std::vector<T>& o, ReadContext& c);
  static Json write(const std::vector<T>& v, WriteContext& c) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(Codec<T>::write(e, c));
    return out;
  }
};

// Plain records (structs with describe, registered with Registry::record).
template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && std::is_same_v<decltype(&T::describe), decltype(&T::describe)> &&
                                 !std::is_base_of_v<Component, T>>> {
  static std::string typeName() { return "record"; }
  static void read(const Json& v, T& o, ReadContext& c) { codec::readRecord(v, &o, std::type_index(typeid(T)), c); }
  static Json write(const T& v, WriteContext& c) { return codec::writeRecord(&v, std::type_index(typeid(T)), c); }
};

}  // namespace qv

#include "platform/schema/HookCodec.h"
#include "platform/schema/CodecImpl.h"
