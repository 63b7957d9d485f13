/*
 * Converts the authored listeners of a hook to and from JSON. Reading checks each entry by itself:
 * a faulty one is reported and left out while the others are still taken. Targets are resolved
 * later through a deferred callback, so a listener is first added without its object.
 */
#include "events/RecordHookCodec.h"

#include <cmath>

namespace qv::recordhook {

namespace {
// The order of the tests picks the argument's type. 5 becomes an int32_t, while 5.0 and whole
// numbers beyond the int32_t range, such as 3000000000, fall through to float.
bool readArgument(const Json& a, AuthoredListener& l, ReadContext& c) {
  if (a.is_boolean()) l.argument = a.get<bool>();
  else if (a.is_number_integer() && a.get<int64_t>() >= INT32_MIN && a.get<int64_t>() <= INT32_MAX)
    l.argument = int32_t(a.get<int64_t>());
  else if (a.is_number() && std::isfinite(a.get<double>())) l.argument = float(a.get<double>());
  else if (a.is_string()) l.argument = a.get<std::string>();
  else {
    c.error("expected a boolean, a number or a string");
    return false;
  }
  l.hasArgument = true;
  return true;
}
}  // namespace

void read(const Json& v, EventHookBase& hook, ReadContext& c) {
  if (!v.is_array()) {
    c.error("expected a list of listeners [{\"target\": {\"ref\": ...}, \"op\": ...}]");
    return;
  }
  // Reading replaces the earlier listeners, but a value that is not a list has returned above and
  // leaves them untouched.
  hook.authored().clear();
  hook.authored().reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    ReadContext::At at(c, i);
    const Json& e = v[i];
    if (!e.is_object() || !e.contains("target") || !e.contains("op") || !e["op"].is_string() ||
        e["op"].get<std::string>().empty()) {
      c.error("expected a listener {\"target\": {\"ref\": ...}, \"op\": \"Operation\"}");
      continue;
    }
    // Faults are gathered in ok instead of leaving at the first, so one pass reports every bad key
    // of the entry.
    bool ok = true;
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "op" && it.key() != "component" && it.key() != "arg") {
        ReadContext::At key(c, it.key());
        c.error("unknown key of a listener; its keys are: target, component, op, arg");
        ok = false;
      }
    AuthoredListener l;
    l.operation = e["op"].get<std::string>();
    if (e.contains("component")) {
      if (e["component"].is_string()) l.component = e["component"].get<std::string>();
      else {
        ReadContext::At key(c, "component");
        c.error("expected a component type name");
        ok = false;
      }
    }
    if (e.contains("arg")) {
      ReadContext::At key(c, "arg");
      ok = readArgument(e["arg"], l, c) && ok;
    }
    if (!ok) continue;
    hook.addAuthored(std::move(l));
    // The position among the accepted listeners, not i: if the second of three entries is refused,
    // the third gets index 1. The callback keeps this index and a reference to the hook, so until
    // it has run the hook must stay at its address and the list must keep its order.
    size_t index = hook.authored().size() - 1;
    ReadContext::At key(c, "target");
    c.deferObject(e["target"], [&hook, index](SceneObject* o) { hook.authored()[index].target = o; });
  }
}

Json write(const EventHookBase& hook, WriteContext& c) {
  Json out = Json::array();
  for (const AuthoredListener& l : hook.authored()) {
    Json e{{"target", c.objectRef(l.target.get())}};
    if (!l.component.empty()) e["component"] = l.component;
    e["op"] = l.operation;
    if (l.hasArgument) std::visit([&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        // Other alternatives of the argument, which readArgument does not produce, are written
        // without an "arg".
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int32_t> || std::is_same_v<A, float> ||
                      std::is_same_v<A, std::string>)
          e["arg"] = a;
      }, l.argument);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace qv::recordhook
