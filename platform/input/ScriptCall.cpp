/*
 * Runs one operation named by a script event and returns the reason when it cannot. The object is
 * found by path, then a component that has the operation, and the JSON argument is converted to
 * the kind the operation declares before the call is made. Refusals come back as text instead of
 * exceptions, so the player can log them and go on.
 */
#include "platform/input/ScriptCall.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {

using Json = nlohmann::json;

struct Target {
  Component* component = nullptr;
  const Operation* operation = nullptr;
};

// The first match in component order wins, and components already destroyed are passed over. An
// empty component name accepts every type; an empty Target means nothing matched.
Target findTarget(const SceneObject& object, const ScriptEvent& e) {
  for (auto& c : object.components()) {
    if (c->destroyed()) continue;
    if (!e.component.empty() && !c->type().isA(e.component)) continue;
    if (const Operation* op = c->type().findOperation(e.op)) return {c.get(), op};
  }
  return {};
}

std::optional<int32_t> asInt32(const Json& v) {
  // Unsigned numbers are checked on their own, because a value above the int64 range would wrap if
  // read as signed. 2147483647 passes and 2147483648 is refused, as is a number written with a
  // fraction, such as 3.0.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return int32_t(v.get<uint64_t>());
  }
  if (!v.is_number_integer()) return std::nullopt;
  int64_t n = v.get<int64_t>();
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return int32_t(n);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The script's argument as the operation's kind, or the reason it does not fit.
std::optional<std::string> convertArg(Runtime& rt, const Operation& op, const std::optional<Json>& given, Arg& out) {
  if (op.arg == ArgKind::None) {
    // A surplus argument is refused rather than dropped, so the script learns that it had no
    // effect.
    if (given) return quoted(op.name) + " takes no argument";
    return std::nullopt;
  }
  // Built only for a refusal: a call that fits allocates nothing for it.
  auto want = [&] { return quoted(op.name) + " needs " + std::string(argKindName(op.arg)) + " as \"arg\""; };
  if (!given) return want();
  const Json& v = *given;
  switch (op.arg) {
    case ArgKind::Bool:
      if (!v.is_boolean()) return want();
      out = v.get<bool>();
      break;
    case ArgKind::Int: {
      auto n = asInt32(v);
      if (!n) return want();
      out = *n;
      break;
    }
    case ArgKind::Float:
      // The range is checked as a double, before narrowing: 1e39 is a valid double but too large
      // for a float. Whole numbers are accepted too.
      if (!v.is_number() || std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) return want();
      out = v.get<float>();
      break;
    case ArgKind::String:
      if (!v.is_string()) return want();
      out = v.get<std::string>();
      break;
    case ArgKind::Object: {
      // An object argument is given by its path.
      SceneObject* o = v.is_string() ? rt.findObject(v.get<std::string>()) : nullptr;
      // An object waiting to be destroyed counts as missing, the same as for the call's own
      // object.
      if (!o || o->destroyPending()) return want() + " (the path of an existing object)";
      out = o;
      break;
    }
    case ArgKind::None: break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> callScriptOperation(Runtime& runtime, const ScriptEvent& e) {
  SceneObject* object = runtime.findObject(e.object);
  if (!object || object->destroyPending()) return "no object at " + quoted(e.object);
  // As in event hooks, SetActive without a component is the object's own.
  if (e.component.empty() && e.op == "SetActive") {
    // Handled before the component search, so it works even when no component has such an
    // operation.
    if (!e.arg || !e.arg->is_boolean()) return std::string("\"SetActive\" needs a boolean as \"arg\"");
    object->setActive(e.arg->get<bool>());
    return std::nullopt;
  }
  Target target = findTarget(*object, e);
  if (!target.component) {
    if (!e.component.empty()) return quoted(e.object) + " has no " + e.component + " with the operation " + quoted(e.op);
    return "no component of " + quoted(e.object) + " has the operation " + quoted(e.op);
  }
  Arg arg;
  // Nothing has been called yet at this point, so an argument that does not fit leaves the
  // component untouched.
  if (auto problem = convertArg(runtime, *target.operation, e.arg, arg)) return problem;
  try {
    target.operation->call(*target.component, arg);
  } catch (const std::exception& ex) {
    return quoted(e.op) + " failed: " + ex.what();
  }
  return std::nullopt;
}

}  // namespace qv
