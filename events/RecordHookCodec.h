#pragma once
// Event hooks inside plain records (a random event's candidate, an offline reward), written in
// the same listener form as a component's hooks:
//   [{"target": {"ref": "Panel"}, "op": "SetActive", "arg": true}, ...]
// The operation is looked up when the hook is raised (a missing one is logged and skipped), as a
// record does not know its target's type while the file is checked. A fixed argument is a boolean,
// a number (a whole number is an integer argument) or a string.
#include "platform/events/EventHook.h"
#include "platform/schema/Codec.h"

namespace qv {

namespace recordhook {
void read(const Json& v, EventHookBase& hook, ReadContext& c);
Json write(const EventHookBase& hook, WriteContext& c);
}  // namespace recordhook

template <>
struct Codec<EventHook<>> {
  static std::string typeName() { return "list of listeners"; }
  static void read(const Json& v, EventHook<>& o, ReadContext& c) { recordhook::read(v, o, c); }
  static Json write(const EventHook<>& v, WriteContext& c) { return recordhook::write(v, c); }
};

}  // namespace qv
