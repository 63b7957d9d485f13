#include "platform/events/EventHook.h"

#include "platform/events/ListenerRules.h"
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
  if (listener::callsSetActive(l.component, l.operation)) {
    r.objectSetActive = true;
    return r;
  }
  const auto& components = target->components();
  auto typeOf = [](const auto& c) { return c->destroyed() ? nullptr : &c->type(); };
  listener::Found found = listener::findOperation(components, typeOf, l.component, l.operation, preferred);
  if (found.op) {
    r.component = components[found.index].get();
    r.op = found.op;
    return r;
  }
  if (error) *error = "no operation " + l.operation + " on " + target->name() +
                      (l.component.empty() ? "" : " (" + l.component + ")");
  return r;
}

// The fixed argument as authored, an object one read through its weak reference.
Arg fixedArgument(const AuthoredListener& l) {
  if (std::holds_alternative<SceneObject*>(l.argument)) return l.argumentObject.get();
  return l.argument;
}

}  // namespace

bool resolveAuthored(const AuthoredListener& listener, std::string* error) {
  Resolved r = resolve(listener, ArgKind(listener.argument.index()), error);
  return r.objectSetActive || r.op;
}

ResolvedListener resolveListener(const AuthoredListener& l, ArgKind raised) {
  using Mode = ResolvedListener::Mode;
  ResolvedListener out;
  const ArgKind given = l.hasArgument ? ArgKind(l.argument.index()) : raised;
  Resolved r = resolve(l, given, nullptr);
  if (!r.op) return out;  // by name on each raise, which logs what is wrong
  const listener::ArgumentUse use = listener::argumentUse(r.op->arg, given);
  if (use == listener::ArgumentUse::Refused) return out;
  out.component = r.component;
  out.op = r.op;
  if (!l.hasArgument) {
    out.mode = use == listener::ArgumentUse::Widened ? Mode::RaisedWidened : Mode::Raised;
  } else if (std::holds_alternative<SceneObject*>(l.argument)) {
    out.mode = Mode::BoundObject;
    out.boundObject = l.argumentObject;
  } else {
    out.mode = Mode::Bound;
    out.bound = use == listener::ArgumentUse::Widened ? Arg{float(std::get<int32_t>(l.argument))} : l.argument;
  }
  return out;
}

void invokeAuthored(const AuthoredListener& l, const Arg& raised) {
  // A listener whose target is gone is skipped, like a delegate: scenes unload
  // objects in order, and a hook raised on the way out may outlive its target.
  if (!l.target) return;
  std::string error;
  const Arg fixed = l.hasArgument ? fixedArgument(l) : Arg{};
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
  switch (listener::argumentUse(r.op->arg, ArgKind(arg.index()))) {
    case listener::ArgumentUse::Widened: r.op->call(*r.component, Arg{float(std::get<int32_t>(arg))}); return;
    case listener::ArgumentUse::Refused:
      Log::error("Event listener " + l.operation + " on " + l.target->name() + " needs " +
                 std::string(argKindName(r.op->arg)));
      return;
    case listener::ArgumentUse::Ignored:
    case listener::ArgumentUse::AsIs: r.op->call(*r.component, arg); return;
  }
}

void EventHookBase::resolveListeners() const {
  auto calls = std::make_shared<std::vector<ResolvedListener>>();
  calls->reserve(authored_.size());
  const ArgKind raised = raisedKind();
  for (const AuthoredListener& l : authored_) calls->push_back(resolveListener(l, raised));
  calls_ = std::move(calls);
  stale_ = false;
}

void EventHookBase::raiseAuthored(const Arg& raised) const {
  if (stale_) resolveListeners();
  // The count is the one taken now: a listener may add to the hook, which the next raise sees.
  const std::shared_ptr<const std::vector<ResolvedListener>> calls = calls_;
  using Mode = ResolvedListener::Mode;
  const size_t n = calls->size();
  for (size_t i = 0; i < n; ++i) {
    const ResolvedListener& c = (*calls)[i];
    Component* component = c.component.get();
    if (component && !component->destroyed()) {
      switch (c.mode) {
        case Mode::Bound: c.op->call(*component, c.bound); continue;
        case Mode::BoundObject: c.op->call(*component, Arg{c.boundObject.get()}); continue;
        case Mode::Raised: c.op->call(*component, raised); continue;
        case Mode::RaisedWidened:
          if (auto* whole = std::get_if<int32_t>(&raised)) {
            c.op->call(*component, Arg{float(*whole)});
            continue;
          }
          break;
        case Mode::ByName: break;
      }
    }
    // Not resolved, or its component is gone since: by name, as authored.
    if (i < authored_.size()) invokeAuthored(authored_[i], raised);
  }
}

}  // namespace qv
