#pragma once
// What an authored listener calls, by one set of rules for the file checker (over the objects of a
// file, before anything exists) and the event hooks (over live objects), so a file that passes its
// check calls at run time exactly what the check looked at:
// - without a component, "SetActive" is the object's own, taking a boolean;
// - otherwise the first component (in the object's order) that is or derives from the named type,
//   or any component when none is named, that has the operation; among overloads the one taking
//   the kind of the listener's argument, else the first of that name;
// - a whole number reaches an operation taking a number widened, an operation taking nothing
//   ignores what it is given, and any other kind that differs is refused.
#include <cstddef>
#include <string_view>

#include "platform/runtime/ComponentType.h"

namespace qv::listener {

inline bool callsSetActive(std::string_view component, std::string_view operation) {
  return component.empty() && operation == "SetActive";
}

struct Found {
  size_t index = 0;  // of the component in the range searched
  const Operation* op = nullptr;
  bool componentFound = false;  // some component is of the named type (always, when none is named)
};

// `typeOf(element)` gives a component's type, or null for one that does not count (being destroyed).
template <class Components, class TypeOf>
Found findOperation(const Components& components, TypeOf&& typeOf, std::string_view component,
                    std::string_view operation, ArgKind preferred) {
  Found out;
  out.componentFound = component.empty();
  size_t i = 0;
  for (const auto& c : components) {
    const ComponentType* t = typeOf(c);
    if (t && (component.empty() || t->isA(component))) {
      out.componentFound = true;
      if ((out.op = t->findOperation(operation, preferred))) {
        out.index = i;
        return out;
      }
    }
    ++i;
  }
  return out;
}

enum class ArgumentUse { Ignored, AsIs, Widened, Refused };

// How a value of kind `given` reaches an operation taking `takes`.
inline ArgumentUse argumentUse(ArgKind takes, ArgKind given) {
  if (takes == ArgKind::None) return ArgumentUse::Ignored;
  if (takes == given) return ArgumentUse::AsIs;
  if (takes == ArgKind::Float && given == ArgKind::Int) return ArgumentUse::Widened;
  return ArgumentUse::Refused;
}

}  // namespace qv::listener
