/*
 * Keeps the registry of component descriptors and answers questions about them. Indexing a type
 * puts it in a dense list, while naming it is a separate step that makes it findable by text. Type
 * checks and operation lookups start at a descriptor and follow its base links upwards.
 */
#include "platform/runtime/ComponentType.h"

#include <map>

namespace qv {
namespace {
// A local static is built on first use, so types can register during static initialisation in any
// file.
std::vector<ComponentType*>& types() {
  static std::vector<ComponentType*> t;
  return t;
}
std::map<std::string, ComponentType*, std::less<>>& byName() {
  static std::map<std::string, ComponentType*, std::less<>> m;
  return m;
}
}  // namespace

std::string_view argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "nothing";
    case ArgKind::Bool: return "a boolean";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object reference";
  }
  return "nothing";
}

bool ComponentType::isA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

bool ComponentType::isA(std::string_view typeName) const {
  for (const ComponentType* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

const Operation* ComponentType::findOperation(std::string_view opName) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (auto& op : t->operations)
      if (op.name == opName) return &op;
  return nullptr;
}

// An exact match anywhere up the chain beats a nearer overload of another kind. Only when none
// takes the preferred argument does the plain name lookup decide.
const Operation* ComponentType::findOperation(std::string_view opName, ArgKind preferred) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (auto& op : t->operations)
      if (op.name == opName && op.arg == preferred) return &op;
  return findOperation(opName);
}

void ComponentType::addOperation(Operation op) {
  for (auto& existing : operations)
    if (existing.name == op.name && existing.arg == op.arg) {
      // Overwriting in place keeps pointers to this operation valid and stops duplicates.
      existing = std::move(op);
      return;
    }
  operations.push_back(std::move(op));
}

const std::vector<ComponentType*>& allComponentTypes() { return types(); }

ComponentType* findComponentType(std::string_view name) {
  auto it = byName().find(name);
  return it == byName().end() ? nullptr : it->second;
}

void registerComponentTypeName(ComponentType& type, std::string_view name) {
  type.name = std::string(name);
  // If two types register the same name, the later one is found.
  byName()[type.name] = &type;
}

int assignComponentTypeIndex(ComponentType& type) {
  if (type.index < 0) {
    // The index equals the position in the list, and a second call changes nothing.
    type.index = int(types().size());
    types().push_back(&type);
  }
  return type.index;
}

}  // namespace qv
