#pragma once
// An event hook as a value inside a record or a list ("Event" of a weighted
// random event, one hook per tip), written as its list of authored listeners
// exactly like a component's own hook.
#include "platform/events/EventHook.h"
#include "platform/schema/Codec.h"

namespace qv {

namespace codec {
Json writeListeners(const EventHookBase& hook, WriteContext& ctx);
}

template <class... A>
struct Codec<EventHook<A...>> {
  static std::string typeName() { return "list of listeners"; }
  static void read(const Json& v, EventHook<A...>& o, ReadContext& c) {
    ArgKind passes = ArgKind::None;
    if constexpr (sizeof...(A) == 1) passes = argKindOf<std::decay_t<A>...>();
    c.deferListeners(v, passes, o);
  }
  static Json write(const EventHook<A...>& v, WriteContext& c) { return codec::writeListeners(v, c); }
};

}  // namespace qv
