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

// What a raise walks is kept small (the component, the operation, the mode); bound arguments,
// read only by the listeners that have one, sit apart, one per listener.
struct ResolvedCalls {
  // How a call gets its argument; ByName: looked up on each raise (the object's SetActive, or
  // nothing matched when it was resolved), with the errors that lookup logs.
  enum class Mode : uint8_t { ByName, Bound, BoundObject, Raised, RaisedWidened };
  struct Call {
    Ref<Component> component;
    const Operation* op = nullptr;
    Mode mode = Mode::ByName;
  };
  std::vector<Call> calls;
  std::vector<Arg> bound;
  std::vector<Ref<SceneObject>> boundObjects;

  void add(const AuthoredListener& l, ArgKind raised) {
    calls.emplace_back();
    bound.emplace_back();
    boundObjects.emplace_back();
    const ArgKind given = l.hasArgument ? ArgKind(l.argument.index()) : raised;
    Resolved r = resolve(l, given, nullptr);
    if (!r.op) return;
    const listener::ArgumentUse use = listener::argumentUse(r.op->arg, given);
    if (use == listener::ArgumentUse::Refused) return;
    Call& c = calls.back();
    c.component = r.component;
    c.op = r.op;
    if (!l.hasArgument) {
      c.mode = use == listener::ArgumentUse::Widened ? Mode::RaisedWidened : Mode::Raised;
    } else if (std::holds_alternative<SceneObject*>(l.argument)) {
      c.mode = Mode::BoundObject;
      boundObjects.back() = l.argumentObject;
    } else {
      c.mode = Mode::Bound;
      bound.back() = use == listener::ArgumentUse::Widened ? Arg{float(std::get<int32_t>(l.argument))} : l.argument;
    }
  }
};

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
  auto calls = std::make_shared<ResolvedCalls>();
  calls->calls.reserve(authored_.size());
  const ArgKind raised = raisedKind();
  for (const AuthoredListener& l : authored_) calls->add(l, raised);
  calls_ = std::move(calls);
  stale_ = false;
}

void EventHookBase::raiseAuthored(const Arg& raised) const {
  if (stale_) resolveListeners();
  // The count is the one taken now: a listener may add to the hook, which the next raise sees.
  const std::shared_ptr<const ResolvedCalls> resolved = calls_;
  using Mode = ResolvedCalls::Mode;
  const size_t n = resolved->calls.size();
  for (size_t i = 0; i < n; ++i) {
    const ResolvedCalls::Call& c = resolved->calls[i];
    Component* component = c.component.get();
    if (component && !component->destroyed()) {
      switch (c.mode) {
        case Mode::Raised: c.op->call(*component, raised); continue;
        case Mode::Bound: c.op->call(*component, resolved->bound[i]); continue;
        case Mode::BoundObject: c.op->call(*component, Arg{resolved->boundObjects[i].get()}); continue;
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
