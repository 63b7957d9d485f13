/*
 * Writes an event hook as the list of its authored listeners, and supplies the default for reading
 * one: an error, unless a context overrides it.
 */
#include "platform/schema/HookCodec.h"

namespace qv {

void ReadContext::deferListeners(const Json&, ArgKind, EventHookBase&) {
  error("an event hook can only be authored in a scene or template file");
}

namespace codec {

Json writeListeners(const EventHookBase& hook, WriteContext& ctx) {
  Json list = Json::array();
  for (const AuthoredListener& l : hook.authored()) {
    Json e{{"target", ctx.objectRef(l.target.get())}};
    if (!l.component.empty()) e["component"] = l.component;
    e["op"] = l.operation;
    if (l.hasArgument) {
      // The written form follows the type the argument holds. An object is written as a reference
      // taken from argumentObject, not from the pointer in the variant.
      e["arg"] = std::visit(
          [&](auto&& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, SceneObject*>) return ctx.objectRef(l.argumentObject.get());
            else return v;
          },
          l.argument);
    }
    list.push_back(std::move(e));
  }
  return list;
}

}  // namespace codec
}  // namespace qv
