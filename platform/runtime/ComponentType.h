#pragma once
// One descriptor per component class: its name, which lifecycle hooks it
// overrides (so idle components cost nothing per frame), its factory and the
// operations that timed calls, hooks and buttons may call by name.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/runtime/Value.h"

namespace qv {

class Component;

enum HookBit : uint32_t {
  kHookFrame = 1u << 0,
  kHookLateFrame = 1u << 1,
  kHookPhysicsStep = 1u << 2,
  kHookContact = 1u << 3,
  kHookOverlap = 1u << 4,
  kHookAppPause = 1u << 5,
  kHookAppFocus = 1u << 6,
  // Each contact and overlap call on its own, so a type that only wants
  // begins is not called every step for stays.
  kHookContactBegin = 1u << 7,
  kHookContactStay = 1u << 8,
  kHookContactEnd = 1u << 9,
  kHookOverlapBegin = 1u << 10,
  kHookOverlapStay = 1u << 11,
  kHookOverlapEnd = 1u << 12,
};

struct Operation {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

struct ComponentType {
  std::string name;
  int index = -1;  // dense, for per-type buckets
  uint32_t hooks = 0;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  // A deque: resolved event listeners point at their operation, which stays put as more are added.
  std::deque<Operation> operations;
  const void* schema = nullptr;  // owned by the schema module
  const ComponentType* base = nullptr;  // operations are inherited from here

  // Whether this type is `other` or derives from it (the registered base chain).
  bool isA(const ComponentType& other) const;
  bool isA(std::string_view typeName) const;
  const Operation* findOperation(std::string_view opName) const;
  // Operations may be overloaded by argument kind; this prefers the overload
  // taking `preferred` and falls back to the first of that name.
  const Operation* findOperation(std::string_view opName, ArgKind preferred) const;
  void addOperation(Operation op);
};

// Dense registry of every type seen; index order is first-use order.
const std::vector<ComponentType*>& allComponentTypes();
ComponentType* findComponentType(std::string_view name);
void registerComponentTypeName(ComponentType& type, std::string_view name);
int assignComponentTypeIndex(ComponentType& type);

}  // namespace qv
