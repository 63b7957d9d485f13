#pragma once
// Each component type, data asset type and plain record describes itself
// once, in `static void describe(Schema<T>&)`: its fields (by their authored
// names), its event hooks and the operations hooks and buttons may call.
// The registry turns that into readers and writers for scene files and into
// the operation table of the runtime's component type.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/schema/Codec.h"

namespace qv {

using Json = nlohmann::ordered_json;

struct TypeDesc;

// Readers and writers take `self` as a pointer to the describing type (the `owner`); for a
// component, TypeDesc::fieldsOf turns the component into that pointer.
struct FieldDesc {
  std::string name;
  const TypeDesc* owner = nullptr;
  std::string typeName;  // for error messages: "number", "list of ...", "reference to Transform"
  std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
  // Checks a value without an instance (reads it into a scratch value), so a file can be checked
  // before anything of it exists, off the main thread.
  std::function<void(const Json& value, ReadContext& ctx)> check;
};

// A value a component reports about its running state (a body's velocity):
// written to dumps, never read from files.
struct ReportDesc {
  std::string name;
  const TypeDesc* owner = nullptr;
  std::function<Json(const void* self, WriteContext& ctx)> write;
};

struct HookDesc {
  std::string name;
  const TypeDesc* owner = nullptr;
  std::function<EventHookBase&(void* self)> get;
  ArgKind arg = ArgKind::None;  // what the hook passes to a listener without a fixed argument
};

// What the registry knows about one described type.
struct TypeDesc {
  std::string name;
  std::vector<FieldDesc> fields;
  std::vector<HookDesc> hooks;
  std::vector<ReportDesc> reports;
  std::vector<Operation> operations;
  const TypeDesc* base = nullptr;  // for components, see baseDesc()
  ComponentType* component = nullptr;  // set for component types
  std::function<std::shared_ptr<void>()> createData;  // set for data assets and records
  const std::type_info* cppType = nullptr;
  void* (*selfOf)(Component&) = nullptr;  // set for component types

  // The address of this type's part of a component (its base subobject when c is derived).
  void* fieldsOf(Component& c) const { return selfOf ? selfOf(c) : static_cast<void*>(&c); }
  const void* fieldsOf(const Component& c) const { return fieldsOf(const_cast<Component&>(c)); }

  // These look in the described base types too.
  const FieldDesc* findField(std::string_view n) const;
  const HookDesc* findHook(std::string_view n) const;
  // The described base: `base`, or the schema of the component type's base when that was
  // registered later than this type.
  const TypeDesc* baseDesc() const;
  // Fields and hooks of the base types first, then this type's own.
  std::vector<const FieldDesc*> allFields() const;
  std::vector<const HookDesc*> allHooks() const;
  std::vector<const ReportDesc*> allReports() const;
};

template <class T>
class Schema {
 public:
  explicit Schema(TypeDesc& desc) : desc_(desc) {}

  // A member of T or of one of its bases.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  Schema& field(std::string name, M C::*member) {
    FieldDesc f;
    f.name = std::move(name);
    f.owner = &desc_;
    f.typeName = Codec<M>::typeName();
    f.read = [member](void* self, const Json& v, ReadContext& ctx) { Codec<M>::read(v, static_cast<T*>(self)->*member, ctx); };
    f.write = [member](const void* self, WriteContext& ctx) { return Codec<M>::write(static_cast<const T*>(self)->*member, ctx); };
    f.check = [](const Json& v, ReadContext& ctx) {
      M scratch{};
      Codec<M>::read(v, scratch, ctx);
    };
    desc_.fields.push_back(std::move(f));
    return *this;
  }

  // Reports a value of the running component in dumps, through a const getter.
  template <class M>
  Schema& report(std::string name, M (T::*getter)() const) {
    ReportDesc r;
    r.name = std::move(name);
    r.owner = &desc_;
    r.write = [getter](const void* self, WriteContext& ctx) {
      using V = std::decay_t<M>;
      return Codec<V>::write((static_cast<const T*>(self)->*getter)(), ctx);
    };
    desc_.reports.push_back(std::move(r));
    return *this;
  }

  template <class C, class... A>
    requires std::is_base_of_v<C, T>
  Schema& hook(std::string name, EventHook<A...> C::*member) {
    HookDesc h;
    h.name = std::move(name);
    h.owner = &desc_;
    h.get = [member](void* self) -> EventHookBase& { return static_cast<T*>(self)->*member; };
    if constexpr (sizeof...(A) == 1) h.arg = argKindOf<std::decay_t<A>...>();
    desc_.hooks.push_back(std::move(h));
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
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // A component type; T::describe(Schema<T>&) is called when it exists.
  // `Base` is a described base class whose fields, hooks and operations T inherits.
  // Registering the same type again under its name describes it afresh; another type under a
  // taken name is a programming error (std::logic_error).
  template <class T, class Base = void>
  void component(std::string name) {
    TypeDesc& d = add(name, typeid(T));
    ComponentType& ct = componentTypeOf<T>();
    registerComponentTypeName(ct, name);
    d.component = &ct;
    d.selfOf = [](Component& c) -> void* { return static_cast<T*>(&c); };
    claimComponent(ct, d);
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
      // The base's description is looked up when needed (TypeDesc::baseDesc), so it may be
      // registered later, or by another registry.
      ct.base = &componentTypeOf<Base>();
    }
    describeInto<T>(d);
    for (auto& op : d.operations) ct.addOperation(op);
  }

  // A data asset type (loaded from data/*.json, shared by reference) or a
  // plain record used inside fields (read by value).
  template <class T>
  void data(std::string name) {
    TypeDesc& d = add(name, typeid(T));
    d.createData = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    describeInto<T>(d);
    claimData(std::type_index(typeid(T)), d);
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
    return forData(std::type_index(typeid(T)));
  }
  static const TypeDesc* forData(std::type_index type);
  std::vector<const TypeDesc*> all() const;

  // The registry of this process; registration functions fill it once.
  static Registry& global();

 private:
  template <class T>
  static void describeInto(TypeDesc& d) {
    Schema<T> s(d);
    T::describe(s);
  }
  TypeDesc& add(const std::string& name, const std::type_info& type);
  // The newest registry describing a type answers for it; when it goes, the one before does again.
  static void claimComponent(ComponentType& type, const TypeDesc& desc);
  static void claimData(std::type_index type, const TypeDesc& desc);
  std::vector<std::unique_ptr<TypeDesc>> types_;
};

}  // namespace qv
