#include "platform/events/EventHook.h"

#include "platform/log/Log.h"
#include "platform/runtime/Component.h"

namespace qv {
namespace {

struct Resolved {
  Component* component = nullptr;
  const Operation* op = nullptr;
  bool objectSetActive = false;
};

Resolved resolve(const AuthoredListener& l, ArgKind preferred, std::string* error) {
  Resolved r;
  SceneObject* target = l.target.get();
  if (!target) {
    if (error) *error = "the target object of " + l.operation + " is gone";
    return r;
  }
  if (l.component.empty() && l.operation == "SetActive") {
    r.objectSetActive = true;
    return r;
  }
  for (auto& c : target->components()) {
    if (c->destroyed()) continue;
    if (!l.component.empty()) {
      bool match = false;
      for (const ComponentType* t = &c->type(); t && !match; t = t->base) match = t->name == l.component;
      if (!match) continue;
    }
    if (const Operation* op = c->type().findOperation(l.operation, preferred)) {
      r.component = c.get();
      r.op = op;
      return r;
    }
  }
  if (error) *error = "no operation " + l.operation + " on " + target->name() +
                      (l.component.empty() ? "" : " (" + l.component + ")");
  return r;
}

}  // namespace

bool resolveAuthored(const AuthoredListener& listener, std::string* error) {
  Resolved r = resolve(listener, ArgKind(listener.argument.index()), error);
  return r.objectSetActive || r.op;
}

void invokeAuthored(const AuthoredListener& l, const Arg& raised) {
  // A listener whose target is gone is skipped, like a delegate: scenes unload
  // objects in order, and a hook raised on the way out may outlive its target.
  if (!l.target) return;
  std::string error;
  Arg fixed = l.argument;
  if (std::holds_alternative<SceneObject*>(fixed)) fixed = l.argumentObject.get();
  const Arg& arg = l.hasArgument ? fixed : raised;
  Resolved r = resolve(l, ArgKind(arg.index()), &error);
  if (r.objectSetActive) {
    if (auto* b = std::get_if<bool>(&arg)) l.target->setActive(*b);
    else Log::error("SetActive on " + l.target->name() + " needs a boolean argument");
    return;
  }
  if (!r.op) {
    Log::error("Event listener skipped: " + error);
    return;
  }
  if (r.op->arg == ArgKind::Float && std::holds_alternative<int32_t>(arg)) {
    r.op->call(*r.component, Arg{float(std::get<int32_t>(arg))});
    return;
  }
  if (r.op->arg != ArgKind::None && ArgKind(arg.index()) != r.op->arg) {
    Log::error("Event listener " + l.operation + " on " + l.target->name() + " needs " +
               std::string(argKindName(r.op->arg)));
    return;
  }
  r.op->call(*r.component, arg);
}

}  // namespace qv
