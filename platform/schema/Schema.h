#pragma once
// Each component type, data asset type and plain record describes itself
// once, in `static void describe(Schema<T>&)`: its fields (by their authored
// names), its event hooks and the operations hooks and buttons may call.
// The registry turns that into readers and writers for scene files and into
// the operation table of the runtime's component type.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/schema/Codec.h"

namespace qv {

using Json = nlohmann::ordered_json;

struct FieldDesc {
  std::string name;
  std::string typeName;  // for error messages: "number", "list of ...", "reference to Transform"
  std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
};

struct HookDesc {
  std::string name;
  std::function<EventHookBase&(void* self)> get;
};

// What the registry knows about one described type.
struct TypeDesc {
  std::string name;
  std::vector<FieldDesc> fields;
  std::vector<HookDesc> hooks;
  std::vector<Operation> operations;
  const TypeDesc* base = nullptr;
  ComponentType* component = nullptr;  // set for component types
  std::function<std::shared_ptr<void>()> createData;  // set for data assets and records

  const FieldDesc* findField(std::string_view n) const;
  const HookDesc* findHook(std::string_view n) const;
};

template <class T>
class Schema {
 public:
  explicit Schema(TypeDesc& desc) : desc_(desc) {}

  template <class M>
  Schema& field(std::string name, M T::*member) {
    FieldDesc f;
    f.name = std::move(name);
    f.typeName = Codec<M>::typeName();
    f.read = [member](void* self, const Json& v, ReadContext& ctx) { Codec<M>::read(v, static_cast<T*>(self)->*member, ctx); };
    f.write = [member](const void* self, WriteContext& ctx) { return Codec<M>::write(static_cast<const T*>(self)->*member, ctx); };
    desc_.fields.push_back(std::move(f));
    return *this;
  }

  template <class... A>
  Schema& hook(std::string name, EventHook<A...> T::*member) {
    desc_.hooks.push_back({std::move(name), [member](void* self) -> EventHookBase& { return static_cast<T*>(self)->*member; }});
    return *this;
  }

  Schema& op(std::string name, void (T::*fn)()) {
    return addOp(std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
  }
  Schema& op(std::string name, void (T::*fn)(bool)) {
    return addOp(std::move(name), ArgKind::Bool, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
  }
  Schema& op(std::string name, void (T::*fn)(int)) {
    return addOp(std::move(name), ArgKind::Int, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<int32_t>(a)); });
  }
  Schema& op(std::string name, void (T::*fn)(float)) {
    return addOp(std::move(name), ArgKind::Float, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
  }
  Schema& op(std::string name, void (T::*fn)(const std::string&)) {
    return addOp(std::move(name), ArgKind::String, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
  }
  Schema& op(std::string name, void (T::*fn)(std::string)) {
    return addOp(std::move(name), ArgKind::String, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
  }
  Schema& op(std::string name, void (T::*fn)(SceneObject*)) {
    return addOp(std::move(name), ArgKind::Object, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<SceneObject*>(a)); });
  }

 private:
  Schema& addOp(std::string name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
    desc_.operations.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
  TypeDesc& desc_;
};

class Registry {
 public:
  // A component type; T::describe(Schema<T>&) is called when it exists.
  // `Base` is a described base class whose fields, hooks and operations T inherits.
  template <class T, class Base = void>
  void component(std::string name) {
    TypeDesc& d = add(name);
    ComponentType& ct = componentTypeOf<T>();
    registerComponentTypeName(ct, name);
    d.component = &ct;
    ct.schema = &d;
    if constexpr (!std::is_void_v<Base>) {
      d.base = find(componentTypeOf<Base>().name);
      ct.base = &componentTypeOf<Base>();
    }
    describeInto<T>(d);
    for (auto& op : d.operations) ct.addOperation(op);
  }

  // A data asset type (loaded from data/*.json, shared by reference) or a
  // plain record used inside fields (read by value).
  template <class T>
  void data(std::string name) {
    TypeDesc& d = add(name);
    d.createData = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    describeInto<T>(d);
    dataTypes()[std::type_index(typeid(T))] = &d;
  }
  template <class T>
  void record(std::string name) { data<T>(std::move(name)); }

  // An enumeration authored by name.
  template <class E>
  void enumeration(std::string name, std::vector<std::pair<std::string, E>> values) {
    std::vector<std::pair<std::string, int>> v;
    for (auto& [n, e] : values) v.push_back({n, int(e)});
    EnumNames<E>::set(std::move(name), std::move(v));
  }

  const TypeDesc* find(std::string_view name) const;
  const TypeDesc* forComponent(const ComponentType& type) const { return static_cast<const TypeDesc*>(type.schema); }
  template <class T>
  static const TypeDesc* forData() {
    auto it = dataTypes().find(std::type_index(typeid(T)));
    return it == dataTypes().end() ? nullptr : it->second;
  }
  std::vector<const TypeDesc*> all() const;

  // The registry of this process; registration functions fill it once.
  static Registry& global();

 private:
  template <class T>
  static void describeInto(TypeDesc& d) {
    Schema<T> s(d);
    T::describe(s);
  }
  TypeDesc& add(const std::string& name);
  static std::map<std::type_index, const TypeDesc*>& dataTypes();
  std::vector<std::unique_ptr<TypeDesc>> types_;
};

}  // namespace qv
